// The display settings on the screen (offscreen): what opening shows, the swatches and bars, the
// separator limit, the size box, renaming a swatch, Cancel and OK with the settings file, and the
// stored values without an option.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "core/colour_text.h"
#include "core/settings_file.h"
#include "forms/controls/controls.h"
#include "forms/text/font_mapping.h"
#include "settings/frm_opt.h"
#include "tests/settings/settings_dialog_fixture.h"

namespace {

using namespace settings_test;

// Drives the display settings dialog by mouse and keyboard and follows each edit from the widget
// to the sample and the draft, and after OK to the shared settings and the settings file. Tests
// prepare the stored values before open(), because the dialog reads them when it is built.
// Choosing a swatch, with the left button for its background and the right for its text, decides
// what the three bars and the name box act on, so a test that uses them picks a swatch first. OK
// sets MemoRedraw; Cancel and Esc leave file and settings alone.
const auto* const kWorld = ::testing::AddGlobalTestEnvironment(new fonttest::FontWorld);

class FrmOptTest : public SettingsDialogTest {
protected:
    // Tests call this more than once to see how stored values come back. Each call destroys the
    // dialog before it, and with it any control reference a test still holds.
    settings::FrmOpt& open() {
        dialog = std::make_unique<settings::FrmOpt>(f.program, fonts);
        showActive(*dialog);
        return *dialog;
    }
    // Goes to the control with the focus, or to the dialog itself when the focus is elsewhere, so
    // the result depends on where a test last left the focus.
    void press(Qt::Key key) { pressKey(*dialog, key); }
    template <class T>
    T& get(const char* name, int index = -1) {
        return dialog->controls().get<T>(name, index);
    }
    // Options and swatches are numbered from 1, the colour bars from 0 in the order red, green,
    // blue.
    QRadioButton& option(const char* name, int n) { return get<QRadioButton>(name, n); }
    QLabel& swatch(int i) { return get<QLabel>("LblCol", i); }
    QScrollBar& bar(int j) { return get<QScrollBar>("HSclCol", j); }
    QLabel& sample() { return get<QLabel>("LblSample"); }

    // A palette that differs in every field.
    void usePalette() {
        // Swatch 3, for example, gets background 060 200 103, text 003 050 060 and a name ending
        // in 3. Entry 0 is left alone: the control-bar dialog keeps its colours there. The largest
        // component is 200, so no bar has to clamp.
        for (std::size_t i = 1; i <= 8; ++i) {
            f.program.settings.DefColor.Back[i] = core::ColourText({int(i) * 20, 200, 100 + int(i)});
            f.program.settings.DefColor.Fore[i] = core::ColourText({int(i), 50, 60});
            f.program.settings.DefColor.Name[i] = sjis::lit("配色") + std::to_string(i);
        }
    }

    // Goes before the base fixture's program and font control, which the dialog was given by
    // open().
    std::unique_ptr<settings::FrmOpt> dialog;
};

// With no swatch chosen there is nothing for the bars, the name box or the frame to act on, so
// they start disabled or hidden and the sample is empty.
TEST_F(FrmOptTest, OpensWithTheDefaultsSelectedAndTheColourControlsWaiting) {
    open();
    EXPECT_EQ(dialog->windowTitle(), q("設定 - 表示画面"));
    EXPECT_EQ(dialog->helpContext(), 3010);
    EXPECT_EQ(dialog->size(), QSize(609, 384)) << "9135 x 5760 twips";
    // In whole numbers: 2865 / 2 / 15 = 95 across and 3240 / 2 / 15 = 108 down, on a screen of
    // 12000 x 9000 twips, which is 800 x 600 pixels.
    EXPECT_EQ(dialog->pos(), QPoint((12000 - 9135) / 2 / 15, (9000 - 5760) / 2 / 15)) << "centred";

    EXPECT_TRUE(option("OptWaku", 2).isChecked());
    EXPECT_TRUE(option("OptKanEi", 1).isChecked());
    EXPECT_TRUE(option("OptNen", 1).isChecked());
    EXPECT_TRUE(option("OptYou", 1).isChecked());
    // The separator belongs to the short date style, option 2, and waits while the long style is
    // selected.
    EXPECT_FALSE(get<QLineEdit>("TxtSep").isEnabled());
    EXPECT_EQ(get<QLineEdit>("TxtSep").text(), "/");
    // Today (Wednesday 3 May 1995) in every style the options offer.
    EXPECT_EQ(option("OptKanEi", 1).text(), q("平成7年5月3日(水)"));
    EXPECT_EQ(option("OptKanEi", 2).text(), q("H7/5/3(水)"));
    EXPECT_EQ(option("OptNen", 1).text(), q("平成7年"));
    EXPECT_EQ(option("OptNen", 2).text(), q("1995年"));
    EXPECT_EQ(option("OptNen", 3).text(), q("95年"));
    EXPECT_EQ(option("OptYou", 1).text(), q("(水)"));
    EXPECT_EQ(option("OptYou", 2).text(), "WED");
    EXPECT_EQ(option("OptYou", 3).text(), "Wed");
    EXPECT_EQ(get<QLineEdit>("TxtFmt", 0).text(), q("あと@日"));
    EXPECT_EQ(get<QLineEdit>("TxtFmt", 1).text(), q("当日"));
    EXPECT_EQ(get<QLineEdit>("TxtFmt", 2).text(), q("@日経過"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(get<QLineEdit>("TxtFmt", i).height(), 21) << "315 twips";

    EXPECT_FALSE(get<QLineEdit>("TxtLbl").isEnabled());
    for (int j = 0; j < 3; ++j) {
        EXPECT_FALSE(bar(j).isEnabled());
        EXPECT_EQ(bar(j).maximum(), 255);
    }
    EXPECT_FALSE(get<forms::ShapeControl>("ShapeCol").borderVisible());
    EXPECT_EQ(get<QGroupBox>("FrameCol").title(), q("配色"));
    EXPECT_EQ(sample().text(), "");

    auto& sizes = get<QComboBox>("CmbFontSize");
    EXPECT_EQ(sizes.count(), 16);
    EXPECT_EQ(sizes.currentText(), "12");
    // "ＭＳ ゴシック" is not among the printer's fonts: every font listed, none selected.
    auto& names = get<QComboBox>("CmbFont");
    EXPECT_EQ(names.count(), fonts.fontCount());
    EXPECT_EQ(names.currentIndex(), -1);
    EXPECT_FALSE(get<QCheckBox>("ChkBold").isChecked());
    EXPECT_FALSE(get<QCheckBox>("ChkSave").isChecked());

    EXPECT_TRUE(f.messages.shown().empty());
    // Opening must not write: the file is still absent until OK.
    EXPECT_FALSE(std::filesystem::exists(f.program.iniPath));
}

// From the keyboard: Tab after the buttons reaches the eight swatches, then the name; Space is a
// left click (the background), Shift+F10 a right click (the text colour); the colour bars are
// the last stops, just before OK again.
TEST_F(FrmOptTest, TheSwatchesAndTheColourBarsAreReachedAndWorkedByKeys) {
    // Distinct colours and names let the checks below tell which swatch the controls were loaded
    // from.
    usePalette();
    open();
    // A control of an array carries its index in its object name, as in LblCol(3), so one string
    // tells both the control and the member.
    auto focused = [] {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string("(none)");
    };
    EXPECT_EQ(focused(), "CmdOK");
    for (const char* next : {"CmdCan", "CmdHelp", "LblCol(1)", "LblCol(2)", "LblCol(3)"}) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), next);
    }
    press(Qt::Key_Space);
    EXPECT_EQ(get<QGroupBox>("FrameCol").title(), q("背景色"));
    EXPECT_EQ(get<QLineEdit>("TxtLbl").text(), q("配色3"));
    EXPECT_TRUE(bar(0).isEnabled());
    // Sent straight to the swatch because press() has no modifier; the focus is on swatch 3
    // anyway.
    QTest::keyClick(&swatch(3), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(get<QGroupBox>("FrameCol").title(), q("文字色"));
    EXPECT_EQ(dialog->isVisible(), true) << "Space and Shift+F10 on a swatch close nothing";
    for (int i = 0; i < 5; ++i) press(Qt::Key_Tab);  // swatches 4 to 8
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "TxtLbl") << "the name, now that a swatch is chosen";
    get<QPushButton>("CmdOK").setFocus(Qt::TabFocusReason);
    // Stepping back from the first stop wraps round to the last, which shows that the bars close
    // the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "HSclCol(2)");
    // Swatch 3's text has blue 60, so the bar has room in both directions and a page step cannot
    // be swallowed at an end.
    const int before = bar(2).value();
    press(Qt::Key_PageDown);
    EXPECT_NE(bar(2).value(), before) << "the keys move the bar";
}

// The press alone chooses the swatch; no release is sent. The right button puts the bars on its
// text colour, 3 50 60, and the background must come through each later step unchanged.
TEST_F(FrmOptTest, RightClickOnSwatchThreeAndRedToFiveRecolourItsTextOnly) {
    usePalette();
    open();
    QTest::mousePress(&swatch(3), Qt::RightButton);
    EXPECT_EQ(get<QGroupBox>("FrameCol").title(), q("文字色"));
    EXPECT_TRUE(get<QLineEdit>("TxtLbl").isEnabled());
    EXPECT_EQ(get<QLineEdit>("TxtLbl").text(), q("配色3"));
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(bar(j).isEnabled());
    EXPECT_EQ(bar(0).value(), 3);
    EXPECT_EQ(bar(1).value(), 50);
    EXPECT_EQ(bar(2).value(), 60);
    EXPECT_EQ(get<forms::AutoLabel>("LblRGB", 1).text(), q("緑：50"));
    const auto& frame = get<forms::ShapeControl>("ShapeCol");
    EXPECT_TRUE(frame.borderVisible());
    // The frame lies over the chosen swatch and takes the colour being edited, here the text
    // colour.
    EXPECT_EQ(frame.pos(), swatch(3).pos());
    EXPECT_EQ(frame.color(), colour(3, 50, 60));
    EXPECT_EQ(sample().text(), q("5月10日(水)13時 進捗会議"));
    EXPECT_EQ(backOf(sample()), colour(60, 200, 103));
    EXPECT_EQ(foreOf(sample()), colour(3, 50, 60));

    bar(0).setValue(5);
    EXPECT_EQ(get<forms::AutoLabel>("LblRGB", 0).text(), q("赤：5"));
    EXPECT_EQ(foreOf(swatch(3)), colour(5, 50, 60));
    EXPECT_EQ(foreOf(sample()), colour(5, 50, 60));
    EXPECT_EQ(backOf(swatch(3)), colour(60, 200, 103));
    // The bar's 5 is stored as 005, with green and blue carried over from the loaded colour.
    EXPECT_EQ(dialog->draft().swatch(3).fore, "005 050 060");
    EXPECT_EQ(dialog->draft().swatch(3).back, "060 200 103");

    // Left click on the same swatch: the bars go to its background; no colour changes.
    QTest::mousePress(&swatch(3), Qt::LeftButton);
    EXPECT_EQ(get<QGroupBox>("FrameCol").title(), q("背景色"));
    EXPECT_EQ(bar(0).value(), 60);
    EXPECT_EQ(bar(1).value(), 200);
    EXPECT_EQ(bar(2).value(), 103);
    EXPECT_EQ(get<forms::AutoLabel>("LblRGB", 0).text(), q("赤：60"));
    // The bars have just moved from 5 50 60 to 60 200 103 by themselves. Had that been taken for
    // editing, one of the swatch's two colours would now differ.
    EXPECT_EQ(foreOf(swatch(3)), colour(5, 50, 60));
    EXPECT_EQ(backOf(swatch(3)), colour(60, 200, 103));
    EXPECT_EQ(dialog->draft().swatch(3).fore, "005 050 060");
    EXPECT_EQ(dialog->draft().swatch(3).back, "060 200 103");
}

// A reader hears each swatch by its name and colours as they are edited, the edited one as
// selected, and the frame by the caption it shows.
TEST_F(FrmOptTest, TheSwatchesAreHeardByNameAndColoursAndTheEditedOneIsSelected) {
    // Swatches 1 and 4 are overridden with colours that have plain words; swatch 4 also loses its
    // name, so the spoken one falls back to its number.
    usePalette();
    f.program.settings.DefColor.Back[1] = "255 255 160";
    f.program.settings.DefColor.Fore[1] = "000 000 000";
    f.program.settings.DefColor.Name[1] = sjis::lit("黄色");
    f.program.settings.DefColor.Back[4] = "255 255 255";
    f.program.settings.DefColor.Fore[4] = "000 000 128";
    f.program.settings.DefColor.Name[4] = "";
    open();
    auto name = [](QWidget& w) { return QAccessible::queryAccessibleInterface(&w)->text(QAccessible::Name); };
    // Collects the numbers of all selected swatches instead of asking about one, so an earlier
    // swatch left selected would fail the comparison too.
    auto selected = [this] {
        std::vector<int> out;
        for (int i = 1; i <= 8; ++i)
            if (QAccessible::queryAccessibleInterface(&swatch(i))->state().selected) out.push_back(i);
        return out;
    };
    auto& frameCol = get<QGroupBox>("FrameCol");
    EXPECT_EQ(name(swatch(1)), q("黄色、黄色の地に黒い文字"));
    EXPECT_EQ(name(swatch(4)), q("配色 4、白の地に紺の文字"));
    EXPECT_EQ(selected(), std::vector<int>{}) << "nothing is edited yet";
    EXPECT_EQ(name(frameCol), q("配色"));

    QTest::mousePress(&swatch(4), Qt::LeftButton);
    EXPECT_EQ(selected(), std::vector<int>{4});
    EXPECT_EQ(name(frameCol), q("背景色"));
    QTest::mousePress(&swatch(1), Qt::RightButton);
    EXPECT_EQ(selected(), std::vector<int>{1});
    EXPECT_EQ(name(frameCol), q("文字色"));
    // Swatch 1's text was black, so full red with green and blue at 0 is heard as red.
    bar(0).setValue(255);
    EXPECT_EQ(name(swatch(1)), q("黄色、黄色の地に赤い文字")) << "the words follow the bars";
    get<QLineEdit>("TxtLbl").setText(q("注意"));
    EXPECT_EQ(name(swatch(1)), q("注意、黄色の地に赤い文字")) << "and the name its box";
    // An emptied name box behaves like a swatch stored without a name: the number is spoken.
    get<QLineEdit>("TxtLbl").setText(QString());
    EXPECT_EQ(name(swatch(1)), q("配色 1、黄色の地に赤い文字"));
}

// The limit counts Shift-JIS bytes, not characters. A refused entry brings a message, and the date
// option redraws its example from whatever the box then holds.
TEST_F(FrmOptTest, TheSeparatorTakesOneHalfWidthCharacter) {
    open();
    QTest::mouseClick(&option("OptKanEi", 2), Qt::LeftButton);
    auto& sep = get<QLineEdit>("TxtSep");
    EXPECT_TRUE(sep.isEnabled());
    sep.setFocus();
    sep.end(false);
    QTest::keyClicks(&sep, "-");
    ASSERT_EQ(f.messages.shown().size(), 1u);
    EXPECT_EQ(f.messages.shown()[0].textUtf8(), "これ以上入力できません (半角1文字まで)");
    EXPECT_EQ(f.messages.shown()[0].captionUtf8(), "ﾌｾﾝﾊﾞﾝ");
    EXPECT_EQ(f.messages.shown()[0].icon, core::MsgIcon::Exclamation);
    EXPECT_EQ(sep.text(), "/");
    // The old text is left selected, so the next key typed would replace it.
    EXPECT_EQ(sep.selectedText(), "/");

    // A full-width character is two bytes: too long on its own.
    sep.selectAll();
    // The insertion first removes the selected slash and is then refused at two bytes, which
    // leaves the box empty and the example with no separator between 7, 5 and 3.
    sep.insert(q("年"));
    EXPECT_EQ(f.messages.shown().size(), 2u);
    EXPECT_EQ(sep.text(), "");
    EXPECT_EQ(option("OptKanEi", 2).text(), "H753(水)");

    sep.insert(".");
    EXPECT_EQ(f.messages.shown().size(), 2u);
    EXPECT_EQ(option("OptKanEi", 2).text(), q("H7.5.3(水)"));
    // The long style has no separator and must not follow the box.
    EXPECT_EQ(option("OptKanEi", 1).text(), q("平成7年5月3日(水)"));
}

TEST_F(FrmOptTest, TextsThatBecomeSettingsTakeWhatASettingReadsBack) {
    open();
    // 126 full-width characters and a half-width one: 253 bytes; one full-width more is 255.
    auto& keika = get<QLineEdit>("TxtFmt", 2);
    // 126 x 2 + 1 = 253 bytes fits under 254. Another full-width character would make 255, and
    // cutting at the limit would split it in half, so it has to go whole.
    const QString text = QString(126, QChar(u'日')) + "@";
    keika.setText(text);
    EXPECT_TRUE(f.messages.shown().empty());
    keika.end(false);
    keika.insert(q("日"));
    ASSERT_EQ(f.messages.shown().size(), 1u);
    EXPECT_EQ(f.messages.shown()[0].textUtf8(), "これ以上入力できません (半角254文字まで)");
    EXPECT_EQ(keika.text(), text) << "the character that did not fit is dropped whole";
    press(Qt::Key_Return);
    // Counted in stored bytes, so this also shows that nothing was lost in the conversion.
    EXPECT_EQ(f.program.settings.Default.Keika.size(), 253u);
}

TEST_F(FrmOptTest, TheSizeBoxTakesEightToNinetyNine) {
    open();
    auto& sizes = get<QComboBox>("CmbFontSize");
    // The order matters, since a refused size keeps the one before it: 7 leaves the opening 12,
    // and 100 leaves the 8 set just above. 12.5 is not refused but loses its fraction, or 99 would
    // have stayed.
    const std::pair<const char*, int> cases[] = {{"7", 12}, {"8", 8}, {"100", 8}, {"99", 99}, {"12.5", 12}};
    for (const auto& [typed, expected] : cases) {
        sizes.setEditText(typed);
        leave(*sizes.lineEdit());
        EXPECT_EQ(sample().font().pointSize(), expected) << typed;
        EXPECT_EQ(dialog->draft().sample().fontSize, expected) << typed;
        EXPECT_EQ(sizes.currentText(), typed) << "the box keeps what was typed";
    }
    // A choice from the list takes effect at once, without leaving the box.
    sizes.setCurrentIndex(sizes.findText("20"));
    EXPECT_EQ(sample().font().pointSize(), 20);
}

// The swatch itself shows the new name while it is typed, but the shared settings get it with OK.
TEST_F(FrmOptTest, RenamingASwatchShowsAtOnceAndOkStoresTheName) {
    open();
    QTest::mousePress(&swatch(5), Qt::LeftButton);
    get<QLineEdit>("TxtLbl").setText(q("会議"));
    EXPECT_EQ(swatch(5).text(), q("会議"));
    QTest::mouseClick(&get<QPushButton>("CmdOK"), Qt::LeftButton);
    EXPECT_EQ(f.program.settings.DefColor.Name[5], sjis::lit("会議"));
    EXPECT_NE(file().find(sjis::lit("Name5=会議\r\n")), std::string::npos);
    EXPECT_EQ(f.program.shared.MemoRedraw, 1);
}

// Changes of every kind, then Cancel or Esc: nothing of them is kept anywhere.
TEST_F(FrmOptTest, CancelAndEscLeaveTheFileAndTheSharedValuesAsTheyWere) {
    usePalette();
    writeFile("; mine\r\n[Default]\r\nWaku=3\r\n");
    core::LoadSettings(f.program);
    // Set again after loading, so the palette is in place whatever the load did with the colour
    // keys this file lacks.
    usePalette();
    const std::string bytes = file();
    const std::string shared = everySetting(f.program.settings);
    // Both passes compare with the same snapshot, so the second also shows that the first left
    // nothing behind.
    for (bool esc : {false, true}) {
        open();
        // One edit for each kind of control follows: swatch, bar, name, options, text, ticks and
        // font list.
        QTest::mousePress(&swatch(2), Qt::RightButton);
        bar(2).setValue(0);
        get<QLineEdit>("TxtLbl").setText("x");
        option("OptWaku", 5).setChecked(true);
        option("OptKanEi", 2).setChecked(true);
        get<QLineEdit>("TxtFmt", 0).setText("@");
        get<QCheckBox>("ChkSave").setChecked(true);
        get<QCheckBox>("ChkBold").setChecked(true);
        get<QComboBox>("CmbFont").setCurrentIndex(0);
        if (esc)
            press(Qt::Key_Escape);
        else
            QTest::mouseClick(&get<QPushButton>("CmdCan"), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(file(), bytes) << (esc ? "Esc" : "Cancel");
        EXPECT_EQ(everySetting(f.program.settings), shared);
        EXPECT_EQ(f.program.shared.MemoRedraw, 0);
    }
}

// Every option is moved off its default, so a control that opened on the default instead of the
// stored value would change the file on OK.
TEST_F(FrmOptTest, OkWithoutAChangeStoresTheValuesTheyHad) {
    usePalette();
    auto& d = f.program.settings.Default;
    d.Waku = 4;
    d.D_KanEi = 2;
    d.D_Nen = 3;
    d.D_You = 2;
    d.D_Sep = "-";
    d.FontSize = 14;
    d.FontItalic = -1;
    d.Save = -1;
    // A listed font is selected; one the printer does not have stays as it was.
    for (const char* font : {"テスト明朝", "どこにもない字体"}) {
        d.Font = sjis::lit(font);
        ASSERT_TRUE(core::WriteSettings(f.program, settings::DisplayWriteOrder()));
        // The argument is built in full before the file is opened for writing, so reading the old
        // contents here is sound. The added lines belong to no control and have to survive OK.
        writeFile("; mine\r\n[Start]\r\nFix=-1\r\n" + file() + "Other=1\r\n");
        const std::string bytes = file();
        const std::string shared = everySetting(f.program.settings);
        open();
        // The two sides are equal when the listed font is shown and the unlisted one is not, so
        // one line covers both passes.
        EXPECT_EQ(get<QComboBox>("CmbFont").currentText() == q(font), std::string(font) == "テスト明朝");
        EXPECT_TRUE(option("OptWaku", 4).isChecked());
        EXPECT_TRUE(get<QCheckBox>("ChkItalic").isChecked());
        EXPECT_EQ(sample().font().italic(), true);
        EXPECT_EQ(sample().font().family(), forms::drawnFamily(q(font)));
        press(Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(file(), bytes) << font;
        EXPECT_EQ(everySetting(f.program.settings), shared) << font;
        // Still 1 after the second OK on the same program: a flag, not a count.
        EXPECT_EQ(f.program.shared.MemoRedraw, 1);
        // Without this, the next pass would write into the old file and put the extra lines around
        // it a second time.
        std::filesystem::remove(f.program.iniPath);
    }
}

// Keys the dialog does not know keep their place, and its own are added after them in write order,
// whatever order the controls were changed in.
TEST_F(FrmOptTest, OkStoresWhatTheControlsShowInTheSettingsFile) {
    writeFile("; kept\r\n[Default]\r\nExtend=0\r\nUnknown=yes\r\n");
    open();
    option("OptWaku", 1).setChecked(true);
    option("OptKanEi", 2).setChecked(true);
    option("OptNen", 2).setChecked(true);
    option("OptYou", 3).setChecked(true);
    get<QLineEdit>("TxtSep").setText("-");
    get<QComboBox>("CmbFont").setCurrentIndex(get<QComboBox>("CmbFont").findText(q("テスト明朝")));
    get<QComboBox>("CmbFontSize").setEditText("16");  // Enter presses OK from the box
    get<QLineEdit>("TxtFmt", 2).setText(q("@日前"));
    get<QCheckBox>("ChkSave").setChecked(true);
    QTest::mousePress(&swatch(1), Qt::LeftButton);
    // Red goes from 255 to 0 on the white background of swatch 1, giving 000 255 255 below.
    bar(0).setValue(0);
    press(Qt::Key_Return);

    const std::string expected = sjis::lit(
        "; kept\r\n[Default]\r\nExtend=0\r\nUnknown=yes\r\nWaku=1\r\nFont=テスト明朝\r\nFontSize=16\r\nFontBold=0\r\n"
        "FontItalic=0\r\nD_Nen=2\r\nD_KanEi=2\r\nD_You=3\r\nD_Sep=-\r\nNokori=あと@日\r\nKeika=@日前\r\n"
        "Today=当日\r\nSave=-1\r\n");
    // Compared as a prefix because the colour section follows it in the file.
    EXPECT_EQ(file().substr(0, expected.size()), expected);
    EXPECT_NE(file().find("[DefColor]\r\nBack1=000 255 255\r\nFore1=000 000 000\r\nName1=\r\nBack2="),
              std::string::npos);
    EXPECT_EQ(f.program.settings.Default.Keika, sjis::lit("@日前"));
    EXPECT_EQ(f.program.settings.DefColor.Back[1], "000 255 255");
}

// Values outside the options open on a neighbour: year style 7 and weekday style 9 on option 4,
// frame and date style 0 on option 1. The two-character separator is cut to one without the
// message that typing it would bring.
TEST_F(FrmOptTest, StoredValuesWithoutAnOptionOpenQuietlyOnTheirLookAlike) {
    auto& s = f.program.settings;
    s.Default.Waku = 0;
    s.Default.D_Nen = 7;
    s.Default.D_You = 9;
    s.Default.D_KanEi = 0;
    s.Default.D_Sep = "--";
    s.DefColor.Back[1] = "300 000 000";
    writeFile(
        "[Default]\r\nWaku=0\r\nD_Nen=7\r\nD_You=9\r\nD_KanEi=0\r\nD_Sep=--\r\n[DefColor]\r\nBack1=300 000 000\r\n");
    const std::string bytes = file();

    open();
    EXPECT_TRUE(f.messages.shown().empty()) << "nothing to report before the user did anything";
    EXPECT_TRUE(option("OptWaku", 1).isChecked());
    EXPECT_TRUE(option("OptNen", 4).isChecked());
    EXPECT_TRUE(option("OptYou", 4).isChecked());
    EXPECT_TRUE(option("OptKanEi", 1).isChecked());
    EXPECT_EQ(get<QLineEdit>("TxtSep").text(), "-");
    EXPECT_EQ(backOf(swatch(1)), colour(255, 0, 0));
    QTest::mousePress(&swatch(1), Qt::LeftButton);
    EXPECT_EQ(bar(0).value(), 255);
    QTest::mouseClick(&get<QPushButton>("CmdCan"), Qt::LeftButton);
    EXPECT_EQ(file(), bytes);
    // Showing a substitute must not store it: after Cancel the old 0 is still there.
    EXPECT_EQ(s.Default.Waku, 0);

    open();
    // Enter without an edit stores the substitutes, since OK takes what the controls show.
    press(Qt::Key_Return);
    EXPECT_EQ(s.Default.Waku, 1);
    EXPECT_EQ(s.Default.D_Nen, 4);
    EXPECT_EQ(s.Default.D_You, 4);
    EXPECT_EQ(s.Default.D_KanEi, 1);
    EXPECT_EQ(s.Default.D_Sep, "-");
    EXPECT_EQ(s.DefColor.Back[1], "255 000 000");
}

// "\xED\x40" is one of the codes Shift-JIS holds twice: read, it converts back to "\xFA\x5C".
TEST_F(FrmOptTest, TextsLeftAloneKeepTheirBytesAndWhatShiftJisCannotHoldIsRefused) {
    const std::string twice = "\xED\x40";
    auto& s = f.program.settings;
    s.Default.Nokori = twice + "@";
    s.Default.Keika = "@" + twice;
    s.DefColor.Name[2] = twice;
    ASSERT_TRUE(core::WriteSettings(f.program, settings::DisplayWriteOrder()));
    const std::string bytes = file();
    open();
    // Choosing a swatch loads its name into the box and choosing another replaces it. Neither load
    // may count as renaming, or the first name would be converted and its bytes changed.
    QTest::mousePress(&swatch(2), Qt::LeftButton);
    QTest::mousePress(&swatch(4), Qt::LeftButton);
    press(Qt::Key_Return);
    EXPECT_EQ(file(), bytes);

    open();
    auto& remaining = get<QLineEdit>("TxtFmt", 0);
    remaining.setFocus();
    remaining.end(false);
    remaining.insert(q("日😀"));  // an emoji has no code in Shift-JIS
    // The first character is how the two bytes read. Of the inserted text the part that has a code
    // stays, and the emoji alone is dropped.
    EXPECT_EQ(remaining.text(), q("纊@日"));
    QCoreApplication::processEvents();  // the message comes once the typing is done
    ASSERT_EQ(f.messages.shown().size(), 1u);
    EXPECT_NE(f.messages.shown()[0].textUtf8().find("U+1F600"), std::string::npos) << f.messages.shown()[0].textUtf8();
    // In a memo text the backslash is the yen sign.
    remaining.insert("\\");
    EXPECT_EQ(remaining.text(), q("纊@日¥"));
    press(Qt::Key_Return);
    // Even in an edited text the untouched character keeps its original bytes; just the additions
    // are converted, the yen sign to 5C.
    EXPECT_EQ(s.Default.Nokori, twice + "@" + sjis::lit("日") + "\x5C");
}

TEST_F(FrmOptTest, HelpButtonAndF1OpenTheDialogsTopic) {
    open();
    QTest::mouseClick(&get<QPushButton>("CmdHelp"), Qt::LeftButton);
    // The focus is on whichever control has it after the click, and the dialog must still answer
    // F1 with its own topic.
    press(Qt::Key_F1);
    EXPECT_EQ(f.help.opened, (std::vector<std::int32_t>{3010, 3010}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(FrmOptTest, AFileThatCannotBeWrittenIsReportedAndTheSettingsStillApply) {
    // A directory at that path makes opening the file for writing fail without relying on
    // permissions.
    std::filesystem::create_directory(f.program.iniPath);  // a folder where the file should be
    open();
    option("OptWaku", 5).setChecked(true);
    press(Qt::Key_Return);
    // One message for the whole write, not one for each value; the shared settings and the redraw
    // do not depend on its success.
    ASSERT_EQ(f.messages.shown().size(), 1u);
    EXPECT_NE(f.messages.shown()[0].textUtf8().find("に書き込めませんでした"), std::string::npos);
    EXPECT_EQ(f.program.settings.Default.Waku, 5);
    EXPECT_EQ(f.program.shared.MemoRedraw, 1);
}

}  // namespace

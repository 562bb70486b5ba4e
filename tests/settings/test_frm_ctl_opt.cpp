// The control-bar settings on the screen (offscreen): what opening shows, the colour target and
// the bars, the clock format with its sample, Cancel and OK with the settings file, and stored
// values without an option.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "core/settings_file.h"
#include "forms/controls/controls.h"
#include "settings/frm_ctl_opt.h"
#include "tests/settings/settings_dialog_fixture.h"

namespace {

using namespace settings_test;

// Drives the control-bar settings dialog through its own widgets and checks what it shows, what
// its draft holds, and what reaches the shared settings and the settings file. A test puts its
// stored values in place first and then calls open(), since the dialog takes its state from the
// program when it is built. Edits stay in the dialog until OK or Enter, which stores them, writes
// the file and sets BarRestyle; Cancel and Esc drop them. The font environment is registered
// during static initialisation, because googletest has to know it before the run begins.
const auto* const kWorld = ::testing::AddGlobalTestEnvironment(new fonttest::FontWorld);

class FrmCtlOptTest : public SettingsDialogTest {
protected:
    // Runs before any dialog exists, so these colours are what open() finds. The six components
    // all differ, so a swapped channel, or text taken for background, shows up as a wrong number.
    FrmCtlOptTest() {
        f.program.settings.DefColor.Back[0] = "010 020 030";
        f.program.settings.DefColor.Fore[0] = "200 210 220";
    }
    // A second call replaces the dialog, and references got from the earlier one through get()
    // dangle after that; fetch them again.
    settings::FrmCtlOpt& open() {
        dialog = std::make_unique<settings::FrmCtlOpt>(f.program, fonts);
        showActive(*dialog);
        return *dialog;
    }
    // The index picks one of several controls that share a name, as HSclCol 0 to 2; the default -1
    // goes with a name that stands alone.
    template <class T>
    T& get(const char* name, int index = -1) {
        return dialog->controls().get<T>(name, index);
    }
    QScrollBar& bar(int j) { return get<QScrollBar>("HSclCol", j); }
    QLabel& sample() { return get<QLabel>("LblSample"); }
    QString component(int j) { return get<forms::AutoLabel>("LblRGB", j).text(); }

    // Declared in the derived fixture, so it is destroyed before the program and the font control
    // that it was built on.
    std::unique_ptr<settings::FrmCtlOpt> dialog;
};

TEST_F(FrmCtlOptTest, OpensOnTheBackgroundWithTheClockAndTheFormats) {
    open();
    EXPECT_EQ(dialog->windowTitle(), q("設定 - ｺﾝﾄﾛｰﾙ画面"));
    EXPECT_EQ(dialog->helpContext(), 3008);
    // At 15 twips to the pixel, 7695 / 15 = 513 and 3975 / 15 = 265.
    EXPECT_EQ(dialog->size(), QSize(513, 265)) << "7695 x 3975 twips";
    EXPECT_TRUE(get<QRadioButton>("OptColSbt", 0).isChecked());
    EXPECT_TRUE(get<QRadioButton>("OptWaku", 1).isChecked());
    EXPECT_EQ(bar(0).value(), 10);
    EXPECT_EQ(bar(1).value(), 20);
    EXPECT_EQ(bar(2).value(), 30);
    EXPECT_EQ(component(0), q("赤：10"));
    EXPECT_EQ(component(2), q("青：30"));
    // A screen reader reads each component label by its text, not by the frame it stands in.
    QAccessibleInterface* green = QAccessible::queryAccessibleInterface(&get<forms::AutoLabel>("LblRGB", 1));
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->text(QAccessible::Name), q("緑：20"));
    // The stored format applied to the fixed day: 1995 is the seventh year of Heisei, and 3 May
    // fell on a Wednesday.
    EXPECT_EQ(sample().text(), q("平成7年5月3日(水)"));
    EXPECT_EQ(backOf(sample()), colour(10, 20, 30));
    EXPECT_EQ(foreOf(sample()), colour(200, 210, 220));

    auto& formats = get<QComboBox>("CmbCtlFmt");
    EXPECT_EQ(formats.currentText(), q("{gggge年m月d日(aaa)}"));
    // The current format is none of these eight, so the box has to show a stored text that its
    // list does not offer.
    const char* const expected[] = {
        "{yyyy/m/d ddd hh:nn}",       "{yy/m/d ddd hh:nn}",  "{yy/mm/dd dddd hh:nn}", "{ge/m/d ddd hh:nn}",
        "{ggge年m月d日(aaa) h時n分}", "{m/d ddd AM/PMh:nn}", "{mr}M G:{gr} U:{ur}",   "(なし)"};
    ASSERT_EQ(formats.count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(formats.itemText(i), q(expected[i])) << i;
    EXPECT_EQ(get<QComboBox>("CmbFontSize").currentText(), "12");
    EXPECT_EQ(get<QComboBox>("CmbFont").count(), fonts.fontCount());
    EXPECT_TRUE(f.messages.shown().empty());
}

// Switching the target moves the bars without the user touching them. Both colours are compared
// afterwards, because a bar being loaded must not count as an edit: taken as one halfway, it would
// leave a mix such as 200 020 030.
TEST_F(FrmCtlOptTest, GreenToFiveOnTheTextAfterSwitchingWithoutAChange) {
    open();
    QTest::mouseClick(&get<QRadioButton>("OptColSbt", 1), Qt::LeftButton);
    ASSERT_TRUE(get<QRadioButton>("OptColSbt", 1).isChecked());
    EXPECT_EQ(bar(0).value(), 200);
    EXPECT_EQ(bar(1).value(), 210);
    EXPECT_EQ(bar(2).value(), 220);
    EXPECT_EQ(backOf(sample()), colour(10, 20, 30));
    EXPECT_EQ(foreOf(sample()), colour(200, 210, 220));
    bar(1).setValue(5);
    EXPECT_EQ(component(1), q("緑：5"));
    EXPECT_EQ(foreOf(sample()), colour(200, 5, 220));
    // The draft keeps colours as text with three digits a component, so 5 becomes 005; the
    // background was not the target and stays as it was.
    EXPECT_EQ(dialog->draft().foreText(), "200 005 220");
    EXPECT_EQ(dialog->draft().backText(), "010 020 030");
}

// The sample follows a choice from the list at once but a typed format only on leaving the box,
// hence the check on both sides of leave().
TEST_F(FrmCtlOptTest, NoClockShowsItsOwnWordsAndIsStored) {
    open();
    auto& formats = get<QComboBox>("CmbCtlFmt");
    formats.setCurrentIndex(0);
    EXPECT_EQ(sample().text(), "1995/5/3 Wed 15:07");
    formats.setCurrentIndex(7);
    EXPECT_EQ(sample().text(), q("(なし)"));
    // A typed format shows when the box is left.
    formats.setEditText("{hh:nn}");
    EXPECT_EQ(sample().text(), q("(なし)"));
    leave(*formats.lineEdit());
    EXPECT_EQ(sample().text(), "15:07");
    formats.setCurrentIndex(7);
    QTest::mouseClick(&get<QPushButton>("CmdOK"), Qt::LeftButton);
    EXPECT_EQ(f.program.settings.Start.Control, sjis::lit("(なし)"));
    EXPECT_NE(file().find(sjis::lit("Control=(なし)\r\n")), std::string::npos);
    EXPECT_EQ(f.program.shared.BarRestyle, 1);
}

// The same edits are made twice, so that the button is what decides whether they are kept. The
// nine values are Control, Font, FontSize, FontBold, FontItalic and Waku in [Start], then Back0,
// Fore0 and Name0 in [DefColor].
TEST_F(FrmCtlOptTest, CancelLeavesEverythingAndOkWritesTheNineValuesInOrder) {
    writeFile("; mine\r\n[Start]\r\nTop=15\r\n");
    const std::string bytes = file();
    const std::string shared = everySetting(f.program.settings);
    open();
    QTest::mouseClick(&get<QRadioButton>("OptColSbt", 1), Qt::LeftButton);
    bar(0).setValue(0);
    get<QRadioButton>("OptWaku", 2).setChecked(true);
    get<QComboBox>("CmbCtlFmt").setEditText("{hh:nn}");
    get<QCheckBox>("ChkItalic").setChecked(true);
    QTest::mouseClick(&get<QPushButton>("CmdCan"), Qt::LeftButton);
    EXPECT_EQ(file(), bytes);
    EXPECT_EQ(everySetting(f.program.settings), shared);
    EXPECT_EQ(f.program.shared.BarRestyle, 0);

    // Built anew from the shared settings, so nothing of the cancelled edits is left and each has
    // to be made again.
    open();
    QTest::mouseClick(&get<QRadioButton>("OptColSbt", 1), Qt::LeftButton);
    bar(0).setValue(0);
    get<QRadioButton>("OptWaku", 2).setChecked(true);
    get<QComboBox>("CmbCtlFmt").setEditText("{hh:nn}");
    get<QCheckBox>("ChkItalic").setChecked(true);
    get<QComboBox>("CmbFont").setCurrentIndex(get<QComboBox>("CmbFont").findText(q("テスト明朝")));
    // Typed and never left: Enter alone has to take the text of the box.
    get<QComboBox>("CmbFontSize").setEditText("99");
    pressKey(*dialog, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(f.program.shared.BarRestyle, 1);
    const std::string written = file();
    // The first 20 bytes are 8 for the comment line, 9 for the section line and 3 for the key, so
    // what stood there before is still at the top.
    EXPECT_EQ(written.substr(0, 20), "; mine\r\n[Start]\r\nTop");
    // New keys go after the line the section already had, in write order. A ticked box is stored
    // as -1 and an empty one as 0.
    EXPECT_NE(written.find(sjis::lit("Top=15\r\nControl={hh:nn}\r\nFont=テスト明朝\r\nFontSize=99\r\nFontBold=0\r\n"
                                     "FontItalic=-1\r\nWaku=2\r\n")),
              std::string::npos)
        << written;
    // This section was not in the file and is added. Red went to 0 on the text colour, so 200 210
    // 220 became 000 210 220; the empty name is written too.
    EXPECT_NE(written.find("[DefColor]\r\nBack0=010 020 030\r\nFore0=000 210 220\r\nName0=\r\n"), std::string::npos)
        << written;
}

TEST_F(FrmCtlOptTest, OkWithoutAChangeRewritesTheValuesTheyHad) {
    f.program.settings.Start.Waku = 2;
    f.program.settings.Start.FontBold = -1;
    f.program.settings.Start.Font = sjis::lit("テスト明朝");
    // Writing the file in the dialog's own order first means that a byte that differs after OK
    // comes from a value changed on its way through the controls.
    ASSERT_TRUE(core::WriteSettings(f.program, settings::BarWriteOrder()));
    const std::string bytes = file();
    const std::string shared = everySetting(f.program.settings);
    open();
    EXPECT_EQ(get<QComboBox>("CmbFont").currentText(), q("テスト明朝"));
    EXPECT_TRUE(get<QCheckBox>("ChkBold").isChecked());
    EXPECT_TRUE(get<QRadioButton>("OptWaku", 2).isChecked());
    pressKey(*dialog, Qt::Key_Return);
    EXPECT_EQ(file(), bytes);
    EXPECT_EQ(everySetting(f.program.settings), shared);
}

// The two bytes would come back as another code if the box's text were converted again, so a
// format nobody edited has to be stored from its original bytes.
TEST_F(FrmCtlOptTest, AFormatLeftAloneKeepsItsBytes) {
    f.program.settings.Start.Control = "{hh:nn} \xED\x40";  // a code Shift-JIS holds twice
    ASSERT_TRUE(core::WriteSettings(f.program, settings::BarWriteOrder()));
    const std::string bytes = file();
    open();
    pressKey(*dialog, Qt::Key_Return);
    EXPECT_EQ(file(), bytes);
}

// Opening shows the nearest thing the controls can: frame 9 falls to option 1, and 300 and 999
// stop at 255. Esc leaves the odd values in the file, while OK replaces them with what was shown.
TEST_F(FrmCtlOptTest, StoredValuesWithoutAnOptionOpenOnTheirLookAlike) {
    f.program.settings.Start.Waku = 9;
    f.program.settings.DefColor.Back[0] = "300 000 999";
    writeFile("[Start]\r\nWaku=9\r\n[DefColor]\r\nBack0=300 000 999\r\n");
    const std::string bytes = file();
    open();
    EXPECT_TRUE(get<QRadioButton>("OptWaku", 1).isChecked());
    EXPECT_EQ(bar(0).value(), 255);
    EXPECT_EQ(bar(2).value(), 255);
    EXPECT_EQ(backOf(sample()), colour(255, 0, 255));
    pressKey(*dialog, Qt::Key_Escape);
    EXPECT_EQ(file(), bytes);
    open();
    pressKey(*dialog, Qt::Key_Return);
    EXPECT_EQ(f.program.settings.Start.Waku, 1);
    EXPECT_EQ(f.program.settings.DefColor.Back[0], "255 000 255");
}

// F1 goes to the line edit here, so the key has to get past a control that is taking text. The
// topic is expected twice, once for the button and once for the key.
TEST_F(FrmCtlOptTest, HelpButtonAndF1OpenTheDialogsTopic) {
    open();
    QTest::mouseClick(&get<QPushButton>("CmdHelp"), Qt::LeftButton);
    // F1 while a format is being written: the topic, and the format as it was typed.
    QLineEdit& format = *get<QComboBox>("CmbCtlFmt").lineEdit();
    format.setFocus();
    format.selectAll();
    QTest::keyClicks(&format, "{hh:nn}");
    QTest::keyClick(&format, Qt::Key_F1);
    EXPECT_EQ(f.help.opened, (std::vector<std::int32_t>{3008, 3008}));
    EXPECT_EQ(format.text(), q("{hh:nn}"));
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace

// The memo editor's window, driven with keys, clicks and input-method commits on the offscreen
// platform: the text limit, the buttons it enables, the font-size box, the swatches, the time
// stamp, the menus, the calendar panel and the phrase lists.
#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <filesystem>

#include "core/settings_file.h"
#include "platform/qt/qt_text.h"
#include "tests/editor/editor_fixture.h"

namespace {

using fusen_test::EditorWindow;

// Delivers finished text the way an input method does, without key events. sendEvent handles the
// event before it returns and does not take ownership, so an event on the stack is enough.
void commit(QWidget& w, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(&w, &e);
}

// Repeats whole strings and not single bytes, so a multi-byte UTF-8 character such as "あ" stays
// intact.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// ---- Loading and activation ----

TEST_F(EditorWindow, OpensWithThePaletteTheFontSizeAndTheCaretAtTheEnd) {
    program.settings.DefColor.Name[2] = sjis::lit("仕事");
    program.settings.DefColor.Back[2] = "160 255 160";
    program.settings.DefColor.Fore[2] = "000 000 255";
    editor::EditorPreparation p = newMemo();
    p.look = {14, true, false, 0x80FFFF, 0x000080};
    p.text = sjis::lit("買い物\r\n牛乳");
    p.okEnabled = true;
    p.continueVisible = false;
    editor::FrmMod& d = open(p);

    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("編集"));
    EXPECT_EQ(d.helpContext(), 3006);
    EXPECT_EQ(text(), "買い物\n牛乳");
    EXPECT_EQ(txt().textCursor().position(), 6);
    EXPECT_TRUE(textHasFocus());
    EXPECT_EQ(txt().font().pointSize(), 14);
    EXPECT_TRUE(txt().font().bold());
    EXPECT_EQ(txt().palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_EQ(txt().palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(d.CmbFontSize().currentText(), "14");
    EXPECT_TRUE(d.menus().item("MnFontSbt", 0)->isChecked());
    EXPECT_FALSE(d.menus().item("MnFontSbt", 1)->isChecked());
    EXPECT_TRUE(d.CmdOK().isEnabled());
    EXPECT_FALSE(d.CmdCnt().isVisible());

    auto& swatch = control<forms::TextLabel>("LblBCol", 2);
    EXPECT_EQ(swatch.text(), QString::fromUtf8("仕事"));
    EXPECT_EQ(swatch.palette().color(QPalette::Window), QColor(160, 255, 160));
    EXPECT_EQ(swatch.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(control<forms::TextLabel>("LblBCol", 1).palette().color(QPalette::Window), QColor(255, 255, 255));

    EXPECT_EQ(d.CmbFontSize().count(), 16);
    EXPECT_EQ(d.CmbFontSize().itemText(15), "72");
    // Both lists end on one line.
    EXPECT_EQ(d.LstSien(0).geometry().bottom(), d.LstSien(1).geometry().bottom());
}

// Shown but not made active (a window manager that keeps new windows from taking the focus): the
// editor has its caption, its swatches and its month all the same.
TEST_F(EditorWindow, ShownWithoutTheFocusItIsReadyAllTheSame) {
    program.settings.DefColor.Name[1] = sjis::lit("黄色");
    dialog = std::make_unique<editor::FrmMod>(program, core::TwipRect{0, 0, 12000, 9000});
    dialog->prepare(newMemo());
    dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("編集"));
    EXPECT_EQ(control<forms::TextLabel>("LblBCol", 1).text(), QString::fromUtf8("黄色"));
    EXPECT_EQ(control<forms::AutoLabel>("LblHead", 0).text(), "5");
}

// The editor opens on the monitor of the bar (a new memo) or of the memo it edits, not always on
// the primary one.
TEST_F(EditorWindow, OpensCentredOnItsOwnMonitor) {
    const core::TwipRect primary{0, 0, 12000, 9000}, second{12000, 0, 15000, 6000};  // 1000 x 400 pixels
    fixed.screen.setScreens({primary, second});
    for (const auto& [newMemoScreen, home] : {std::pair{second, second}, std::pair{primary, second}}) {
        dialog = std::make_unique<editor::FrmMod>(program, newMemoScreen, home);
        EXPECT_NEAR(dialog->frameGeometry().center().x(), 800 + 500, 1);
        EXPECT_NEAR(dialog->frameGeometry().center().y(), 200, 1);
    }
}

// The Extend setting decides between two widths. Without the calendar the date button disappears
// together with the frame, so no control is left beyond the narrow edge.
TEST_F(EditorWindow, WideWithTheCalendarNarrowWithout) {
    editor::FrmMod& wide = open();
    EXPECT_EQ(wide.widthTwips(), 8820);
    EXPECT_TRUE(control("Frame5").isVisible());
    // The first window has to go before the setting changes and the second one opens. The
    // reference "wide" is dead from here on and must not be used again.
    dialog.reset();
    program.settings.Default.Extend = 0;
    editor::FrmMod& narrow = open();
    EXPECT_EQ(narrow.widthTwips(), 5800);
    EXPECT_FALSE(control("Frame5").isVisible());
    EXPECT_FALSE(control("CmdDate").isVisible());
    // The window stands in the middle of the screen (800 x 600 pixels).
    EXPECT_NEAR(narrow.frameGeometry().center().x(), 400, 1);
    // One pixel of tolerance allows for the rounding from twips to whole pixels and for the
    // integer centre of a rectangle.
    EXPECT_NEAR(narrow.frameGeometry().center().y(), 300, 1);
}

// The frame: a raised ring on the edge, a grey ring, a sunken ring inside, one pixel each.
TEST_F(EditorWindow, PaintsItsBevel) {
    open();
    QWidget& area = dialog->surface();
    const QImage img = area.grab().toImage();
    const int w = img.width(), h = img.height();
    // The samples lie 5 pixels along the edge, clear of the corners where the rings meet. Columns
    // 0, 1 and 2 cross the three rings from the outside in.
    EXPECT_EQ(QColor(img.pixel(0, 5)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(img.pixel(1, 5)), QColor(192, 192, 192));
    EXPECT_EQ(QColor(img.pixel(2, 5)), QColor(128, 128, 128));
    // On the right the light and dark tones change places: the outermost pixel is dark and the
    // third one is light. That is what makes the outer ring look raised and the inner one sunken.
    EXPECT_EQ(QColor(img.pixel(w - 1, 5)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(img.pixel(w - 3, 5)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(img.pixel(5, h - 1)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(img.pixel(5, 0)), QColor(255, 255, 255));
}

// ---- The text limit ----

TEST_F(EditorWindow, TwoHundredBytesAreTheLimitOfTypedText) {
    open();
    QTest::keyClicks(&txt(), QString(199, u'a'));
    // The 200th byte still fits without a message; the "c" typed further down would be the 201st.
    QTest::keyClicks(&txt(), "b");
    EXPECT_EQ(text(), repeat("a", 199) + "b");
    EXPECT_TRUE(fixed.messages.shown().empty());
    QTest::keyClicks(&txt(), "c");
    ASSERT_EQ(messageTexts(), std::vector<std::string>{"これ以上入力できません (半角200文字まで)"});
    EXPECT_EQ(fixed.messages.shown()[0].captionUtf8(), "ﾌｾﾝﾊﾞﾝ");
    EXPECT_EQ(fixed.messages.shown()[0].icon, core::MsgIcon::Exclamation);
    EXPECT_EQ(text(), repeat("a", 199) + "b");
    // The refused key must leave the caret behind the last accepted character and not throw it
    // back to the start of the text.
    EXPECT_EQ(txt().textCursor().position(), 200);
}

TEST_F(EditorWindow, AHundredFullWidthCharactersFromTheInputMethodAreTheMost) {
    open();
    // Each "あ" takes two bytes in Shift-JIS, so 100 of them fill the 200 bytes exactly and one
    // more would make 202. Counting characters instead of bytes would let the second commit
    // through.
    commit(txt(), QString::fromUtf8(repeat("あ", 100)));
    EXPECT_TRUE(fixed.messages.shown().empty());
    commit(txt(), QString::fromUtf8("い"));
    EXPECT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(text(), repeat("あ", 100));
}

// A line break counts the two bytes it is stored with.
TEST_F(EditorWindow, ALineBreakCountsTwoBytes) {
    open();
    QTest::keyClicks(&txt(), QString(198, u'a'));
    // 198 letters and a break of two bytes come to 200, which still fits, so the "z" is refused as
    // byte 201. If the break counted as one byte, the "z" would be accepted.
    QTest::keyClick(&txt(), Qt::Key_Return);
    EXPECT_TRUE(fixed.messages.shown().empty());
    QTest::keyClicks(&txt(), "z");
    EXPECT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(text(), repeat("a", 198) + "\n");
    // The text box works with a bare line feed, while the stored form has CR LF. The limit is
    // measured on the stored form.
    EXPECT_EQ(*dialog->storedText(), repeat("a", 198) + "\r\n");
}

// A paste that crosses the limit in the middle of a double-byte character leaves no half of it.
TEST_F(EditorWindow, APasteOverTheLimitLeavesWholeCharacters) {
    open();
    QTest::keyClicks(&txt(), QString(199, u'a'));
    // The paste would bring the text to 199 + 4 = 203 bytes. One byte is free, which is half of
    // "あ", so neither character goes in and the length stays 199.
    QApplication::clipboard()->setText(QString::fromUtf8("あい"));
    // Opening the menu comes first, as it does for the user, because that is when the state of the
    // items is brought up to date. Item 2 is Paste.
    dialog->MnEdit_Click();
    dialog->MnEditItem_Click(2);
    EXPECT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(text(), repeat("a", 199));
    EXPECT_EQ(dialog->storedText()->size(), 199u);
}

TEST_F(EditorWindow, OkAndContinueNeedAText) {
    editor::FrmMod& d = open();
    EXPECT_FALSE(d.CmdOK().isEnabled());
    EXPECT_TRUE(d.CmdCnt().isVisible());
    EXPECT_FALSE(d.CmdCnt().isEnabled());
    QTest::keyClicks(&txt(), "x");
    EXPECT_TRUE(d.CmdOK().isEnabled());
    EXPECT_TRUE(d.CmdCnt().isEnabled());
    // Deleting the last character has to switch both buttons off again, so their state follows the
    // text in both directions and is not just set once.
    QTest::keyClick(&txt(), Qt::Key_Backspace);
    EXPECT_FALSE(d.CmdOK().isEnabled());
    EXPECT_FALSE(d.CmdCnt().isEnabled());
}

// ---- Font size, swatches, time stamp ----

TEST_F(EditorWindow, TheFontSizeBoxTakesWhatItCanAndOtherwiseTheDefault) {
    program.settings.Default.FontSize = 16;
    editor::FrmMod& d = open();
    struct Case {
        const char* typed;
        int size;
        const char* shown;
    };
    // When the default steps in, the box is rewritten to show it. An accepted fraction stays as
    // typed although the font takes the rounded size: "12.5" remains in the box while the text is
    // set in 12.
    const Case cases[] = {{"0", 16, "16"},   {"1", 1, "1"},        {"99", 99, "99"},     {"100", 16, "16"},
                          {"abc", 16, "16"}, {"12.5", 12, "12.5"}, {"13.5", 14, "13.5"}, {"", 16, "16"}};
    // The order of the cases matters, since they share one window. "100" comes after 99 and the
    // empty entry after 14, so getting 16 shows that the default is used and not the size that was
    // in force before.
    for (const Case& c : cases) {
        // The focus has to be in the box first; without that, setting it on the text box would
        // change nothing and there would be no leaving to test.
        d.CmbFontSize().setFocus();
        d.CmbFontSize().setEditText(QString::fromUtf8(c.typed));
        txt().setFocus();  // leaving the box
        EXPECT_EQ(d.textFontSize(), c.size) << c.typed;
        EXPECT_EQ(txt().font().pointSize(), c.size) << c.typed;
        EXPECT_EQ(d.CmbFontSize().currentText().toStdString(), c.shown) << c.typed;
    }
    // Choosing an entry of the list.
    d.CmbFontSize().setCurrentIndex(d.CmbFontSize().findText("24"));
    // Picking an entry works at once, with no change of focus in between.
    EXPECT_EQ(d.textFontSize(), 24);
    EXPECT_EQ(txt().font().pointSize(), 24);
}

TEST_F(EditorWindow, ASwatchRecoloursAndWritesItsTitleIntoAnEmptyMemo) {
    program.settings.Default.Title = -1;
    program.settings.DefColor.Name[3] = sjis::lit("仕事:会議の準備");
    program.settings.DefColor.Back[3] = "255 200 200";
    program.settings.DefColor.Fore[3] = "000 000 128";
    program.settings.DefColor.Name[4] = sjis::lit("私用");
    program.settings.DefColor.Back[4] = "200 200 255";
    editor::FrmMod& d = open();

    click(control("LblBCol", 4));  // no colon: recoloured only
    EXPECT_EQ(text(), "");
    // The setting "200 200 255" is red, green, blue, and the stored colour puts blue in the high
    // byte: 255, 200, 200 gives 0xFFC8C8.
    EXPECT_EQ(d.textBackColor(), 0xFFC8C8u);
    click(control("LblBCol", 3));
    EXPECT_EQ(text(), "会議の準備");
    // The caret goes behind the five characters of the title, so the user can type on from there.
    EXPECT_EQ(txt().textCursor().position(), 5);
    EXPECT_EQ(d.textBackColor(), 0xC8C8FFu);
    // The same byte order holds for the text colour: "000 000 128" has its 128 in blue and becomes
    // 0x800000.
    EXPECT_EQ(d.textForeColor(), 0x800000u);
    EXPECT_EQ(txt().palette().color(QPalette::Base), QColor(255, 200, 200));
    EXPECT_TRUE(textHasFocus());
    EXPECT_TRUE(d.CmdOK().isEnabled());

    click(control("LblBCol", 4));  // a text is never replaced
    EXPECT_EQ(text(), "会議の準備");
    EXPECT_EQ(d.textBackColor(), 0xFFC8C8u);
}

// The Title option keeps the fixture's own setting, which is off. The name does have a colon, so
// the option is the one thing that holds the title back.
TEST_F(EditorWindow, ASwatchWritesNoTitleWithTheOptionOff) {
    program.settings.DefColor.Name[3] = sjis::lit("仕事:会議");
    open();
    click(control("LblBCol", 3));
    EXPECT_EQ(text(), "");
}

TEST_F(EditorWindow, TheTimeStampStartsAnEmptyMemoOrTakesALineOfItsOwn) {
    open();
    click(control("CmdDate"));
    EXPECT_EQ(text(), "H7/5/3 WED 15:07\n");
    EXPECT_TRUE(textHasFocus());
    txt().setPlainText("abc");
    // setPlainText leaves the caret at the start. It is moved to the end so that the stamp comes
    // after "abc".
    txt().moveCursor(QTextCursor::End);
    click(control("CmdDate"));
    EXPECT_EQ(text(), "abc\nH7/5/3 WED 15:07\n");
    EXPECT_EQ(*dialog->storedText(), "abc\r\nH7/5/3 WED 15:07\r\n");
}

// ---- Menus ----

TEST_F(EditorWindow, EditMenuCutsCopiesAndPastesTheSelection) {
    editor::FrmMod& d = open();
    // The clipboard is emptied so that Paste has a reason to be disabled; text left there by
    // another test would enable it.
    QApplication::clipboard()->clear();
    txt().setPlainText(QString::fromUtf8("一二\n三四"));
    d.MnEdit_Click();
    EXPECT_FALSE(d.menus().item("MnEditItem", 0)->isEnabled());
    EXPECT_FALSE(d.menus().item("MnEditItem", 1)->isEnabled());
    EXPECT_FALSE(d.menus().item("MnEditItem", 2)->isEnabled());

    QTextCursor c = txt().textCursor();
    // The characters stand at 0 一, 1 二, 2 break, 3 三 and 4 四. Going from 1 to 4 with the anchor
    // kept selects the three in the middle, across the line break.
    c.setPosition(1);
    c.setPosition(4, QTextCursor::KeepAnchor);  // "二\n三"
    txt().setTextCursor(c);
    d.MnEdit_Click();
    EXPECT_TRUE(d.menus().item("MnEditItem", 0)->isEnabled());
    d.MnEditItem_Click(1);
    // The copy has to hold an ordinary line feed. Qt's selectedText() marks a break with U+2029,
    // which other programs would not read as a new line.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "二\n三");
    EXPECT_EQ(text(), "一二\n三四");
    d.MnEditItem_Click(0);
    EXPECT_EQ(text(), "一四");
    d.MnEdit_Click();
    EXPECT_TRUE(d.menus().item("MnEditItem", 2)->isEnabled());
    // The cut left the caret between 一 and 四, so pasting there puts the original text together
    // again.
    d.MnEditItem_Click(2);
    EXPECT_EQ(text(), "一二\n三四");
    EXPECT_TRUE(textHasFocus());
}

TEST_F(EditorWindow, CutAndCopyWithoutASelectionLeaveTheClipboardAlone) {
    editor::FrmMod& d = open();
    QApplication::clipboard()->setText("kept");
    QTest::keyClicks(&txt(), "abc");
    // The handlers are called directly, past the disabled menu items, so it is the handlers
    // themselves that must do nothing when the selection is empty. Otherwise "kept" would be
    // overwritten with an empty text.
    d.MnEditItem_Click(0);
    d.MnEditItem_Click(1);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    EXPECT_EQ(text(), "abc");
}

TEST_F(EditorWindow, CtrlBAndCtrlIReachTheFontMenuFromTheTextBox) {
    editor::FrmMod& d = open();
    QTest::keyClick(&txt(), Qt::Key_B, Qt::ControlModifier);
    // Pending events are run before the check, so that whatever the key press has set going is
    // finished.
    QApplication::processEvents();
    EXPECT_TRUE(d.textBold());
    QTest::keyClick(&txt(), Qt::Key_I, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(d.textItalic());
    EXPECT_TRUE(txt().font().italic());
    // The shortcuts must not leave a character behind in the text, nor start an edit.
    EXPECT_EQ(text(), "");
}

TEST_F(EditorWindow, FontMenuFlipsBoldAndItalic) {
    editor::FrmMod& d = open();
    d.menus().run(d.menus().item("MnFontSbt", 0));
    EXPECT_TRUE(d.textBold());
    EXPECT_TRUE(txt().font().bold());
    EXPECT_TRUE(d.menus().item("MnFontSbt", 0)->isChecked());
    // Bold goes on, then italic, then bold off again. The two flags are independent: italic must
    // survive the second change to bold, in the font as well as in the check marks.
    d.menus().run(d.menus().item("MnFontSbt", 1));
    d.menus().run(d.menus().item("MnFontSbt", 0));
    EXPECT_FALSE(txt().font().bold());
    EXPECT_TRUE(txt().font().italic());
    EXPECT_FALSE(d.menus().item("MnFontSbt", 0)->isChecked());
    EXPECT_TRUE(d.menus().item("MnFontSbt", 1)->isChecked());
    // The shortcuts reach the items.
    EXPECT_EQ(d.menus().item("MnFontSbt", 0)->shortcut(), QKeySequence("Ctrl+B"));
}

TEST_F(EditorWindow, OptionsAreWrittenAtOnce) {
    editor::FrmMod& d = open();
    // Opening the menu sets the check marks from the settings, which is why it is called again
    // after the Title option has changed.
    d.MnOpt_Click();
    EXPECT_TRUE(d.menus().item("MnSienInp")->isChecked());
    EXPECT_FALSE(d.menus().item("MnTitle")->isChecked());

    d.MnSienInp_Click();
    // The option acts on the open window too: it is resized in place and centred anew, as the
    // check of its centre below shows.
    EXPECT_EQ(d.widthTwips(), 5800);
    EXPECT_EQ(program.settings.Default.Extend, 0);
    // The settings use -1 for on and 0 for off. The fallback 99 is neither, so an entry missing
    // from the file could not pass for a written one.
    EXPECT_EQ(core::ReadIniInt(program, "Default", "Extend", 99), 0);
    EXPECT_NEAR(d.frameGeometry().center().x(), 400, 1);
    EXPECT_TRUE(textHasFocus());
    d.MnSienInp_Click();
    EXPECT_EQ(d.widthTwips(), 8820);
    EXPECT_EQ(core::ReadIniInt(program, "Default", "Extend", 99), -1);

    d.MnTitle_Click();
    EXPECT_EQ(program.settings.Default.Title, -1);
    EXPECT_EQ(core::ReadIniInt(program, "Default", "Title", 99), -1);
    d.MnOpt_Click();
    EXPECT_TRUE(d.menus().item("MnTitle")->isChecked());
}

TEST_F(EditorWindow, AnOptionThatCannotBeWrittenSaysSo) {
    // A directory under the name of the settings file makes the write fail on any platform,
    // without touching file permissions.
    std::filesystem::create_directory(program.iniPath);  // a folder where the file should be
    editor::FrmMod& d = open();
    d.MnSienInp_Click();
    d.MnTitle_Click();
    // The choice stays in force in memory although it could not be saved. Each of the two failed
    // writes brings its own message.
    EXPECT_EQ(program.settings.Default.Extend, 0);
    EXPECT_EQ(program.settings.Default.Title, -1);
    const auto shown = messageTexts();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& m : shown) EXPECT_NE(m.find("に書き込めませんでした"), std::string::npos) << m;
}

TEST_F(EditorWindow, HelpMenuAndF1ShowTheContentsAndThisWindowsTopic) {
    phraseFile("[LIST0]\r\n会議\r\n");
    editor::FrmMod& d = open();
    d.menus().run(d.menus().item("MnHelpItem", 0));
    d.menus().run(d.menus().item("MnHelpItem", 1));
    // 1000 is the topic of the contents, and 3006 is the help context that this window reports
    // itself.
    EXPECT_EQ(fixed.help.opened, (std::vector<std::int32_t>{1000, 3006}));
    EXPECT_EQ(d.helpContext(), 3006);

    // F1 wherever the focus is: the text box (which takes most keys itself), the size box's line,
    // a phrase list; the window's text and lists stay as they were.
    fixed.help.opened.clear();
    QTest::keyClicks(&txt(), "ab");
    // An editable combo box takes its keys in an inner line edit, so that is the widget to press
    // F1 in. The casts give the braced list one common pointer type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(&txt()), static_cast<QWidget*>(d.CmbFontSize().lineEdit()),
                       static_cast<QWidget*>(&d.LstSien(0))}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
    }
    QTest::keyClick(&txt(), Qt::Key_F1, Qt::ShiftModifier);  // not the help key
    // Three entries for four key presses: Shift+F1 must not add one.
    EXPECT_EQ(fixed.help.opened, (std::vector<std::int32_t>{3006, 3006, 3006}));
    EXPECT_EQ(text(), "ab");
    EXPECT_TRUE(d.isVisible());
}

TEST_F(EditorWindow, TheMenuBarCarriesFourMenusWithBothAccessKeys) {
    editor::FrmMod& d = open();
    const auto titles = d.menuBar().actions();
    ASSERT_EQ(titles.size(), 4);
    auto* bar = static_cast<forms::AccessKeyMenuBar*>(&d.menuBar());
    EXPECT_EQ(bar->menuForKey(QString::fromUtf8("ｵ")), d.menus().menu("MnOpt"));
    EXPECT_EQ(bar->menuForKey(QString::fromUtf8("る")), d.menus().menu("MnHelp"));
    EXPECT_EQ(d.menus().menu("MnEdit")->actionForKey("t"), d.menus().item("MnEditItem", 0));
    EXPECT_EQ(d.menus().menu("MnOpt")->actionForKey(QString::fromUtf8("シ")), d.menus().item("MnTitle"));
}

// ---- What Shift-JIS holds ----

// A character that Shift-JIS cannot hold is refused by name; the rest of the text stays.
TEST_F(EditorWindow, TheTextBoxRefusesWhatShiftJisCannotHold) {
    open();
    QTest::keyClicks(&txt(), "ab");
    // Both characters arrive in one commit. The first must stay while the second goes, and the
    // second is a surrogate pair in a QString, so it has to be removed as a unit.
    commit(txt(), QString::fromUtf8("猫😀"));
    // Pending events are run before the checks, so that a message shown after the input event is
    // counted as well.
    QApplication::processEvents();
    EXPECT_EQ(text(), "ab猫");
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find("U+1F600"), std::string::npos) << messageTexts()[0];
    EXPECT_EQ(*dialog->storedText(), "ab" + sjis::lit("猫"));
}

// The yen sign of the old fonts (byte 5C) shows as ¥ and is stored as 5C; a character stored under
// one of the duplicate codes keeps its bytes while the user edits the rest.
TEST_F(EditorWindow, StoredBytesSurviveEditing) {
    editor::EditorPreparation p = newMemo();
    // The bytes 87 90 are one of two codes for ≒; the other is 81 E0, which an ordinary conversion
    // from Unicode would produce. Loading the text and encoding it anew would therefore change
    // bytes the user never touched.
    p.text = std::string("\\500 ") + "\x87\x90" + " x";  // ¥500, NEC row 13 "≒", x
    open(p);
    EXPECT_EQ(text(), "¥500 ≒ x");
    txt().moveCursor(QTextCursor::End);
    QTest::keyClicks(&txt(), "y");
    commit(txt(), QString::fromUtf8("¥"));
    // The old text keeps 87 90 and its 5C, and the newly typed ¥ is stored as 5C as well, so it
    // ends up the same as the one that was loaded.
    EXPECT_EQ(*dialog->storedText(), std::string("\\500 ") + "\x87\x90" + " xy\\");
}

// A lone CR and a lone LF that the user brings together by deleting what stood between them stay
// two line breaks, as the text box showed them.
TEST_F(EditorWindow, DeletingBetweenALoneCrAndALoneLfKeepsBothLineBreaks) {
    editor::EditorPreparation p = newMemo();
    p.text = "x\ry\nz";
    open(p);
    EXPECT_EQ(text(), "x\ny\nz");
    QTextCursor c = txt().textCursor();
    c.setPosition(2);
    txt().setTextCursor(c);
    QTest::keyClick(&txt(), Qt::Key_Delete);
    EXPECT_EQ(text(), "x\n\nz");
    EXPECT_EQ(*dialog->storedText(), "x\r\r\nz");
}

// ---- The input method ----

TEST_F(EditorWindow, TheImeButtonOpensAndClosesTheInputMethodOfTheTextBox) {
    editor::FrmMod& d = open();
    auto& ime = control<QPushButton>("CmdIme");
    EXPECT_EQ(ime.text(), "A");
    click(ime);
    // The fake input method keeps a list of what it was told, so one click must send exactly one
    // request.
    EXPECT_EQ(fixed.inputMethod.told, std::vector<bool>{true});
    EXPECT_EQ(ime.text(), QString::fromUtf8("あ"));
    EXPECT_TRUE(textHasFocus());
    click(ime);
    EXPECT_EQ(fixed.inputMethod.told, (std::vector<bool>{true, false}));
    EXPECT_EQ(ime.text(), "A");
    // Opened elsewhere (by its own key): the next activation shows it.
    fixed.inputMethod.open = true;
    d.Form_Activate();
    EXPECT_EQ(ime.text(), QString::fromUtf8("あ"));
}

TEST_F(EditorWindow, TheImeButtonFollowsTheInputMethodSwitchedByItsOwnKeys) {
    editor::FrmMod& d = open();
    auto& ime = control<QPushButton>("CmdIme");
    const auto shows = [&](const QString& caption) {
        for (int waited = 0; waited < 5 * editor::FrmMod::kImeWatchMs && ime.text() != caption; waited += 20)
            QTest::qWait(20);
        return ime.text() == caption;
    };
    ASSERT_EQ(ime.text(), "A");
    // Ctrl+Space, 半角/全角: the input method changes with no click and no new activation.
    fixed.inputMethod.open = true;
    EXPECT_TRUE(shows(QString::fromUtf8("あ")));
    fixed.inputMethod.open = false;
    EXPECT_TRUE(shows("A"));
    // A click on the button that follows acts on the state shown.
    fixed.inputMethod.open = true;
    ASSERT_TRUE(shows(QString::fromUtf8("あ")));
    click(ime);
    EXPECT_EQ(fixed.inputMethod.told, std::vector<bool>{false});
    EXPECT_EQ(ime.text(), "A");
    d.hide();
    fixed.inputMethod.open = true;
    QTest::qWait(3 * editor::FrmMod::kImeWatchMs);
    EXPECT_EQ(ime.text(), "A") << "a hidden editor asks nothing";
}

TEST_F(EditorWindow, WithoutAnInputMethodTheButtonStaysA) {
    // The service has to be taken away before the window opens. A click then has nothing to
    // switch, but it must still return the focus to the text.
    program.services.inputMethod = nullptr;
    open();
    auto& ime = control<QPushButton>("CmdIme");
    click(ime);
    EXPECT_EQ(ime.text(), "A");
    EXPECT_TRUE(textHasFocus());
}

// ---- Cancel ----

TEST_F(EditorWindow, EscCancels) {
    editor::FrmMod& d = open();
    QTest::keyClicks(&txt(), "abc");
    // The key is sent to the text box and not to the dialog, so this also shows that the text box
    // lets Esc through. The typed text is dropped and the data is not marked as changed.
    QTest::keyClick(&txt(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(program.shared.dataChanged, 0);
}

}  // namespace

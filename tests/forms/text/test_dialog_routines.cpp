/*
 * Tests the helper routines shared by dialogs: cutting text to a byte limit with a message,
 * measuring text as Shift-JIS, filling a font size list, centring windows and opening help. Text
 * limits are counted in the bytes the text would take in a file, so double-byte characters and
 * line breaks count as two. Real Qt widgets are used, while screens, messages and help are
 * replaced by fixed or recording objects that the tests hand to the routines and then inspect.
 * Window positions are therefore the same whatever monitor the tests run on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "forms/text/dialog_routines.h"
#include "helpviewer/folder_help_system.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

// FixedProgram supplies the program object passed to the routines and the messages they show,
// which are recorded for reading back. Each test gets a fresh fixture, so the record starts anew.
class Gui : public ::testing::Test, protected fusen_test::FixedProgram {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
};

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

struct CutCase {
    std::int16_t limit;
    QString before, after;
};

// Limits are Shift-JIS bytes, not characters: 199 letters and one あ make 201, so with a limit of
// 200 the whole あ goes. In "ab\ncd" the break takes bytes 3 and 4, so a limit of 5 keeps one
// letter after it and a limit of 3 drops the break too. The array is filled before main() runs,
// which works because QString needs no application object.
const CutCase kCuts[] = {
    {1, q("ab"), q("a")},
    {200, QString(201, 'a'), QString(200, 'a')},
    {200, QString(199, 'a') + q("あ"), QString(199, 'a')},  // a double-byte character goes whole
    {200, QString(198, 'a') + q("あい"), QString(198, 'a') + q("あ")},
    {2, q("ｱｲｳ"), q("ｱｲ")},                    // half-width katakana: one byte each
    {5, q("ab\ncd"), q("ab\nc")},              // a line break is CR LF: two bytes
    {3, q("ab\ncd"), q("ab")},                 // and is not cut in half either
    {3, q("a\U0001F600b"), q("a\U0001F600")},  // no Shift-JIS form: counted as two
};

TEST_F(Gui, ReportTooLongCutsEveryKindOfTextBox) {
    for (const auto& c : kCuts) {
        QLineEdit line;
        QPlainTextEdit plain;
        QTextEdit rich;
        // A QLineEdit holds a single line, so cases with a break are tried only on the two
        // multi-line boxes.
        const bool multiLine = c.before.contains('\n');
        if (!multiLine) {
            line.setText(c.before);
            forms::ReportTooLong(&line, c.limit, program);
            EXPECT_EQ(line.text(), c.after) << c.limit << " " << c.before.toStdString();
            // The cursor must end up behind the last character kept. Both sides count UTF-16
            // units, so a character outside the basic plane counts as two here.
            EXPECT_EQ(line.cursorPosition(), c.after.size());
        }
        plain.setPlainText(c.before);
        forms::ReportTooLong(&plain, c.limit, program);
        EXPECT_EQ(plain.toPlainText(), c.after) << c.limit << " " << c.before.toStdString();
        EXPECT_EQ(plain.textCursor().position(), c.after.size());
        rich.setPlainText(c.before);
        // Passed as a plain QWidget, so the kind of text box has to be found out at run time.
        forms::ReportTooLong(static_cast<QWidget*>(&rich), c.limit, program);
        EXPECT_EQ(rich.toPlainText(), c.after) << c.limit << " " << c.before.toStdString();
    }
}

TEST_F(Gui, ReportTooLongSaysTheLimitFirst) {
    QPlainTextEdit box;
    box.setPlainText(QString(201, 'x'));
    forms::ReportTooLong(&box, 200, program);
    ASSERT_EQ(messages.shown().size(), 1u);
    const auto& m = messages.shown()[0];
    EXPECT_EQ(m.captionUtf8(), "ﾌｾﾝﾊﾞﾝ");
    EXPECT_EQ(m.textUtf8(), "これ以上入力できません (半角200文字まで)");
    EXPECT_EQ(m.icon, core::MsgIcon::Exclamation);
    EXPECT_EQ(m.buttons, core::MsgButtons::Ok);
    QLineEdit sep;
    sep.setText("--");
    forms::ReportTooLong(&sep, 1, program);
    // The number in the message follows the limit given in the call.
    EXPECT_EQ(messages.shown().back().textUtf8(), "これ以上入力できません (半角1文字まで)");
}

TEST_F(Gui, SjisLengthCountsTheFileForm) {
    // One byte for the letter, one for the half-width katakana and two for あ.
    EXPECT_EQ(forms::SjisLength(q("aｱあ")), 4);
    EXPECT_EQ(forms::SjisLength(q("a\nb")), 4);
    // A break that is already CR LF is not widened again, so the length equals that of the bare LF
    // above.
    EXPECT_EQ(forms::SjisLength(q("a\r\nb")), 4);
    // Two bytes each for the break, for あ and for the character that Shift-JIS lacks.
    EXPECT_EQ(forms::SjisLength(q("\nあ\U0001F600")), 6);  // the slow way, past a character with no form
}

TEST_F(Gui, FillFontSizesAppendsTheStandardSizes) {
    QComboBox box;
    // An entry already present has to stay in front: the sizes are appended and the box is not
    // cleared.
    box.addItem("keep");
    forms::FillFontSizes(&box);
    const QStringList expected = {"keep", "8",  "9",  "10", "11", "12", "14", "16", "18",
                                  "20",   "22", "24", "26", "28", "36", "48", "72"};
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    EXPECT_EQ(items, expected);
}

TEST_F(Gui, CentreWindowCentresOnThePrimaryScreen) {
    struct Case {
        core::TwipRect primary;
        int tpp, width, height;  // window in pixels
        QPoint expected;         // pixels
    };
    // The first row worked out: 12000 x 9000 twips are 800 x 600 pixels, so (800 - 300) / 2 = 250
    // and (600 - 200) / 2 = 200. In the second row the screen's origin of (1000, 100) pixels is
    // added. A window larger than the screen gets a negative offset, (300 - 400) / 2 = -50, and
    // hangs over equally on both sides.
    const Case cases[] = {
        {{0, 0, 12000, 9000}, 15, 300, 200, {250, 200}},
        {{15000, 1500, 12000, 9000}, 15, 300, 200, {1250, 300}},  // the primary one is not at 0, 0
        {{0, 0, 12000, 9000}, 12, 300, 200, {350, 275}},          // 120 DPI: 1000 x 750 pixels
        {{0, 0, 4500, 3000}, 15, 400, 300, {-50, -50}},           // larger than the screen
    };
    for (const auto& c : cases) {
        // The second screen is there to be ignored: a window without a parent belongs on the
        // first.
        fusen_test::FixedScreenMetrics metrics({c.primary, {0, 0, 99999, 99999}}, c.tpp, c.tpp);
        QWidget w;
        w.resize(c.width, c.height);
        forms::CentreWindow(&w, metrics);
        EXPECT_EQ(w.pos(), c.expected) << c.primary.left << " " << c.tpp;
    }
}

TEST_F(Gui, ADialogIsCentredOnTheScreenOfItsParent) {
    // The primary monitor 800 x 600 pixels, a second one of 1000 x 400 to its right.
    fusen_test::FixedScreenMetrics metrics({{0, 0, 12000, 9000}, {12000, 0, 15000, 6000}}, 15, 15);
    struct Case {
        const char* what;
        QPoint parentAt;  // pixels
        QPoint expected;
    };
    // The second monitor starts at x = 800, so the dialog goes to 800 + (1000 - 300) / 2 = 1150
    // and (400 - 200) / 2 = 100. In the last row the bar covers x 780 to 900, with 20 pixels on
    // the primary monitor and 100 on the second, and the larger share decides.
    const Case cases[] = {
        {"the bar on the second monitor", {900, 100}, {1150, 100}},
        {"the bar on the primary monitor", {10, 10}, {250, 200}},
        {"the bar mostly on the second monitor", {780, 0}, {1150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget bar;
        bar.setGeometry(c.parentAt.x(), c.parentAt.y(), 120, 24);
        // Qt::Window makes the dialog a top-level window although it has a parent, so pos() is in
        // screen coordinates and not relative to the bar.
        QWidget dialog(&bar, Qt::Window);
        dialog.resize(300, 200);
        forms::CentreWindow(&dialog, metrics);
        EXPECT_EQ(dialog.pos(), c.expected);
    }
    // A given area wins over the parent's screen.
    QWidget bar;
    bar.setGeometry(900, 100, 120, 24);
    QWidget dialog(&bar, Qt::Window);
    dialog.resize(300, 200);
    // The area is given in twips. Without it this bar would draw the dialog to (1150, 100), as in
    // the first case above.
    forms::CentreWindow(&dialog, metrics, {0, 0, 12000, 9000});
    EXPECT_EQ(dialog.pos(), QPoint(250, 200));
}

TEST_F(Gui, ShowHelpModeOneOpensTheGivenTopicAndRestoresTheWindow) {
    fusen_test::RecordingHelpSystem help;
    QWidget editor;
    editor.setProperty(forms::kHelpContextProperty, 3006);
    forms::ShowHelp(help, &editor, 1, core::kHelpContents);
    forms::ShowHelp(help, &editor, 0, 1000);  // mode 0 ignores the context
    // Mode 1 opened the topic passed in, and mode 0 the window's own 3006. The second entry also
    // shows that the first call left the window's context as it was.
    EXPECT_EQ(help.opened, (std::vector<std::int32_t>{1000, 3006}));
    EXPECT_EQ(editor.property(forms::kHelpContextProperty).toInt(), 3006);

    QWidget plain;  // a window without a context of its own keeps having none
    forms::ShowHelp(help, &plain, 1, 2000);
    EXPECT_EQ(help.opened.back(), 2000);
    // An invalid QVariant means the property does not exist at all, which tells a window without a
    // context from one holding 0.
    EXPECT_FALSE(plain.property(forms::kHelpContextProperty).isValid());
}

}  // namespace

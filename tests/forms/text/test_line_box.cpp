// The program's one-line text boxes as a screen reader reads them: Orca speaks a box's line as
// the runs of text attributes it is given, so the runs must cover the whole text (Qt's own line
// edit reports empty runs, and the reader dropped the last character). Edits a reader makes go
// through the box's Shift-JIS guard like typed ones.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "forms/controls/control_table.h"
#include "forms/host_window.h"
#include "forms/text/line_box.h"
#include "forms/text/sjis_guard.h"
#include "tests/support/fixed_program.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

QAccessibleTextInterface* textOf(QWidget& w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
    return a ? a->textInterface() : nullptr;
}

// The line as Orca 43 builds it for speech: attribute runs from the start, runs of the same
// language joined, the text of the joined runs.
QString lineAsSpoken(QAccessibleTextInterface& text) {
    int joinedEnd = 0;
    for (int offset = 0; offset < text.characterCount();) {
        int start = 0, end = 0;
        text.attributes(offset, &start, &end);
        joinedEnd = end;
        offset = std::max(end, offset + 1);
    }
    return text.text(0, joinedEnd);
}

class LineBoxReader : public ::testing::Test, protected fusen_test::FixedProgram {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
    fusen_test::FixedScreenMetrics metrics{{{0, 0, 15360, 11520}}};
    forms::HostWindow window{metrics, forms::WindowRole::Main};
};

TEST_F(LineBoxReader, TheLineSpokenIsTheWholeText) {
    forms::LineBox box(&window);
    for (const char* shown : {"あと@日", "@日経過", "当日", "12", "x", ""}) {
        box.setText(q(shown));
        QAccessibleTextInterface* text = textOf(box);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(lineAsSpoken(*text), q(shown)) << shown;
        int start = -2, end = -2;
        text->attributes(box.text().size(), &start, &end);
        EXPECT_EQ(start, 0) << "at the end of " << shown;
        EXPECT_EQ(end, box.text().size()) << "at the end of " << shown;
    }
}

TEST_F(LineBoxReader, TheProgramsBoxesAreReadWhole) {
    // clang-format off
    const forms::ControlSpec table[] = {
        {.name = "TxtFmt", .kind = forms::ControlKind::TextBox, .left = 150, .top = 150, .width = 1500, .height = 300, .caption = "あと@日"},
        {.name = "CmbSize", .kind = forms::ControlKind::DropDownCombo, .left = 150, .top = 600, .width = 750, .height = 300, .caption = "12"},
    };
    // clang-format on
    forms::ControlTable controls(window, table);
    QLineEdit* boxes[] = {&controls.get<QLineEdit>("TxtFmt"), controls.get<QComboBox>("CmbSize").lineEdit()};
    for (QLineEdit* box : boxes) {
        ASSERT_NE(box, nullptr);
        QAccessibleTextInterface* text = textOf(*box);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(lineAsSpoken(*text), box->text());
    }
    EXPECT_EQ(controls.get<QComboBox>("CmbSize").currentText(), q("12")) << "the editable combo keeps its text";
}

TEST_F(LineBoxReader, SelectionCaretAndPlacesAreTheBoxs) {
    forms::LineBox box(&window);
    box.resize(300, 30);
    window.show();
    box.setText(q("あと@日"));
    box.setSelection(1, 2);
    QAccessibleTextInterface* text = textOf(box);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), q("と@"));
    text->setSelection(0, 0, 4);
    EXPECT_EQ(box.selectedText(), q("あと@日"));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(2);
    EXPECT_EQ(box.cursorPosition(), 2);
    // Each character lies inside the box, left of the next one; a point on one gives its offset.
    for (int i = 0; i + 1 < 4; ++i) {
        const QRect here = text->characterRect(i), next = text->characterRect(i + 1);
        ASSERT_FALSE(here.isEmpty()) << i;
        EXPECT_TRUE(QRect(box.mapToGlobal(QPoint(0, 0)), box.size()).contains(here)) << i;
        EXPECT_LT(here.left(), next.left()) << i;
        const int hit = text->offsetAtPoint(here.center());
        EXPECT_TRUE(hit == i || hit == i + 1) << i << " hit " << hit;
    }
    EXPECT_TRUE(text->characterRect(4).isNull()) << "no character past the end";
}

TEST_F(LineBoxReader, AReadersEditPassesTheGuard) {
    forms::LineBox box(&window);
    forms::SjisGuard::attach(&box, program, sjis::Reading::Plain);
    box.setText(q("あと日"));
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(view, nullptr);
    QAccessibleEditableTextInterface* edit = view->editableTextInterface();
    ASSERT_NE(edit, nullptr);
    edit->insertText(2, q("@"));
    EXPECT_EQ(box.text(), q("あと@日"));
    edit->insertText(0, q("😀"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(box.text(), q("あと@日")) << "a character Shift-JIS cannot hold stays out";
    ASSERT_FALSE(messages.shown().empty()) << "and the user is told";
    EXPECT_NE(messages.shown().back().textUtf8().find("U+1F600"), std::string::npos);
    edit->replaceText(0, 2, q("残り"));
    EXPECT_EQ(box.text(), q("残り@日"));
    edit->deleteText(2, 3);
    EXPECT_EQ(box.text(), q("残り日"));
}

}  // namespace

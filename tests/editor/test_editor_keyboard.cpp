// The editor without a mouse: Tab reaches every control in a sensible order, the swatches apply
// their scheme with Space or Enter, the arrow keys walk the calendar's days (across months) and
// Enter inserts the day, the arrow keys browse a phrase list and Enter or Space inserts.
#include <QListWidget>
#include <QRadioButton>

#include "tests/editor/editor_fixture.h"

namespace {

using fusen_test::EditorWindow;

// The control a focus widget belongs to: the line of an editable combo box is the combo box.
std::string focusName() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return "(none)";
    if (w->objectName().isEmpty() && w->parentWidget()) w = w->parentWidget();
    return w->objectName().toStdString();
}

TEST_F(EditorWindow, TabReachesEveryControlOnceInOrder) {
    open();
    QTest::keyClicks(&txt(), "x");  // OK and Continue take the focus only with a text to store
    ASSERT_TRUE(textHasFocus());
    std::vector<std::string> walk;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk.push_back(focusName());
        if (textHasFocus()) break;
    }
    const std::vector<std::string> expected = {
        "LblBCol(1)", "LblBCol(2)",  "LblBCol(3)",  "LblBCol(4)", "LblBCol(5)", "LblBCol(6)", "LblBCol(7)",
        "LblBCol(8)", "CmbFontSize", "CmdOK",       "CmdCnt",     "CmdCan",     "LstSien(1)", "LstSien(0)",
        "CmdIme",     "CmdMonth(0)", "CmdMonth(1)", "LblDate(3)", "OptPlus(0)", "CmdDate",    "Txt1"};
    EXPECT_EQ(walk, expected) << "the days are one stop, at today's cell";
    // Back again with Shift+Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "CmdDate");
}

TEST_F(EditorWindow, SpaceOrEnterOnASwatchAppliesItsScheme) {
    program.settings.Default.Title = -1;
    program.settings.DefColor.Name[3] = sjis::lit("仕事:会議");
    program.settings.DefColor.Back[3] = "255 200 200";
    program.settings.DefColor.Name[4] = sjis::lit("私用");
    program.settings.DefColor.Back[4] = "200 200 255";
    editor::FrmMod& d = open();
    auto& third = control<forms::TextLabel>("LblBCol", 3);
    third.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&third, Qt::Key_Space);
    EXPECT_EQ(text(), "会議");
    EXPECT_EQ(d.textBackColor(), 0xC8C8FFu);
    EXPECT_TRUE(textHasFocus());
    auto& fourth = control<forms::TextLabel>("LblBCol", 4);
    fourth.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&fourth, Qt::Key_Return);
    EXPECT_EQ(d.textBackColor(), 0xFFC8C8u);
    EXPECT_TRUE(d.isVisible()) << "Enter on a swatch is the swatch's, not OK's";
}

// Today is Wednesday 3 May 1995; 1 May is a Monday, so day n of May is cell n.
TEST_F(EditorWindow, TheArrowKeysWalkTheDaysAcrossMonthsAndEnterInsertsTheDay) {
    open();
    auto& today = control<forms::TextLabel>("LblDate", 3);
    EXPECT_EQ(today.focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(control("LblDate", 4).focusPolicy(), Qt::NoFocus);
    today.setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        std::string month;
        std::string day;  // of the focused cell
    } walk[] = {
        {Qt::Key_Right, "5", "4"}, {Qt::Key_Down, "5", "11"},    {Qt::Key_Left, "5", "10"},
        {Qt::Key_Up, "5", "3"},    {Qt::Key_Up, "4", "26"},  // across the first day into April
        {Qt::Key_Down, "5", "3"},  {Qt::Key_PageDown, "6", "3"}, {Qt::Key_PageUp, "5", "3"},
        {Qt::Key_Down, "5", "10"}, {Qt::Key_Down, "5", "17"},    {Qt::Key_Down, "5", "24"},
        {Qt::Key_Down, "5", "31"}, {Qt::Key_Right, "6", "1"},  // past the last day into June
    };
    for (const auto& step : walk) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        auto* cell = qobject_cast<QLabel*>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr) << "the focus left the days at key " << step.key;
        EXPECT_EQ(cell->objectName().left(7), "LblDate");
        EXPECT_EQ(control<forms::AutoLabel>("LblHead", 0).text().toStdString(), step.month) << "key " << step.key;
        EXPECT_EQ(cell->text().toStdString(), step.day) << "key " << step.key;
        EXPECT_EQ(cell->focusPolicy(), Qt::TabFocus) << "the focused day is the one Tab reaches";
    }
    EXPECT_EQ(text(), "") << "walking inserts nothing";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // 5/2
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(text(), "平成7年5月2日(火)");
    EXPECT_TRUE(textHasFocus());
}

// The arrow keys only move; Enter and Space insert the current entry, as a click does.
TEST_F(EditorWindow, ThePhraseListIsBrowsedWithTheArrowsAndInsertsOnEnterOrSpace) {
    phraseFile("[LIST0]\r\n至急\r\n済\r\n確認\r\n");
    editor::FrmMod& d = open();
    QListWidget& list = d.LstSien(0);
    list.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(&list, key);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(QApplication::focusWidget(), &list);
    EXPECT_EQ(list.currentRow(), 2);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(text(), "確認");
    EXPECT_TRUE(textHasFocus());
    list.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(text(), "確認済");
    EXPECT_TRUE(d.isVisible()) << "Enter in a list is the list's, not a button's";
}

}  // namespace

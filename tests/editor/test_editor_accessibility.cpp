// What a screen reader hears of the editor's swatches and calendar days (offscreen, through Qt's
// accessibility interfaces): each swatch by its scheme and colours with the chosen one selected,
// each day by its date, weekday, holiday and today, and no empty cell at all; the days as a table
// of the month, each cell with its row, column and weekday header.
#include <QAccessible>
#include <QAccessibleInterface>

#include "forms/twips_surface.h"

#include "core/colour_text.h"
#include "tests/editor/editor_fixture.h"

namespace {

using fusen_test::EditorWindow;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

QAccessibleInterface* reader(QWidget& w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
    EXPECT_NE(a, nullptr);
    return a;
}

class EditorReader : public EditorWindow {
protected:
    // Eight schemes, the third and the seventh alike, the fifth without a name.
    void usePalette() {
        const struct {
            const char *back, *fore, *name;
        } schemes[] = {
            {"255 255 160", "000 000 000", "黄色"},  {"180 255 180", "000 000 000", "仕事:会議"},
            {"255 255 255", "192 000 000", "至急"},  {"180 230 255", "000 000 000", "水色"},
            {"255 200 220", "000 000 000", ""},      {"000 000 128", "255 255 255", "夜"},
            {"255 255 255", "192 000 000", "至急2"}, {"210 210 210", "064 064 064", "済"},
        };
        for (std::size_t i = 1; i <= 8; ++i) {
            program.settings.DefColor.Back[i] = schemes[i - 1].back;
            program.settings.DefColor.Fore[i] = schemes[i - 1].fore;
            program.settings.DefColor.Name[i] = sjis::lit(schemes[i - 1].name);
        }
    }
    editor::EditorPreparation memoIn(const char* back, const char* fore) {
        editor::EditorPreparation p = newMemo();
        p.look.backColor = core::TextToColor(back);
        p.look.foreColor = core::TextToColor(fore);
        return p;
    }
    std::vector<int> selectedSwatches() {
        std::vector<int> out;
        for (int i = 1; i <= 8; ++i)
            if (reader(control("LblBCol", i))->state().selected) out.push_back(i);
        return out;
    }
};

TEST_F(EditorReader, EachSwatchIsHeardByItsSchemeAndItsColours) {
    usePalette();
    open();
    const char* const expected[] = {
        "黄色、黄色の地に黒い文字", "仕事:会議、薄緑の地に黒い文字", "至急、白の地に赤い文字",
        "水色、水色の地に黒い文字", "配色 5、桃色の地に黒い文字",    "夜、紺の地に白い文字",
        "至急2、白の地に赤い文字",  "済、灰色の地に濃い灰色の文字",
    };
    for (int i = 1; i <= 8; ++i) {
        QAccessibleInterface* a = reader(control("LblBCol", i));
        EXPECT_EQ(a->text(QAccessible::Name), q(expected[i - 1])) << i;
        EXPECT_TRUE(a->state().selectable) << i;
        EXPECT_TRUE(a->state().focusable) << i;
    }
    EXPECT_EQ(control<forms::TextLabel>("LblBCol", 5).text(), QString()) << "the caption stays as designed";
}

TEST_F(EditorReader, TheChosenSwatchIsTheMemosSchemeAndFollowsAClick) {
    usePalette();
    struct Case {
        const char *back, *fore;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"180 230 255", "000 000 000", {4}},
        {"255 255 255", "192 000 000", {3}},  // two alike: the first of them
        {"255 255 160", "000 000 001", {}},   // a colour of its own
        {"255 255 255", "000 000 000", {}},   // a new memo in white
    };
    for (const Case& c : cases) {
        open(memoIn(c.back, c.fore));
        EXPECT_EQ(selectedSwatches(), c.selected) << c.back << " / " << c.fore;
    }
    click(control("LblBCol", 6));
    EXPECT_EQ(selectedSwatches(), std::vector<int>{6});
    control("LblBCol", 2).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&control("LblBCol", 2), Qt::Key_Space);
    EXPECT_EQ(selectedSwatches(), std::vector<int>{2}) << "Space chooses as a click does";
}

// May 1995 begins on a Monday; today is Wednesday the 3rd, Constitution Day.
TEST_F(EditorReader, EachDayIsHeardByItsDateAndTheEmptyCellsNotAtAll) {
    open();
    struct Case {
        int cell;
        const char* name;
    };
    const Case days[] = {
        {1, "5月1日 月曜日"},
        {3, "5月3日 水曜日 憲法記念日 今日"},
        {4, "5月4日 木曜日 国民の休日"},
        {6, "5月6日 土曜日"},
        {7, "5月7日 日曜日"},
        {31, "5月31日 水曜日"},
    };
    for (const Case& c : days) {
        QAccessibleInterface* a = reader(control("LblDate", c.cell));
        EXPECT_EQ(a->text(QAccessible::Name), q(c.name)) << c.cell;
        EXPECT_EQ(a->text(QAccessible::Description), q("1995年5月")) << c.cell;
        EXPECT_FALSE(a->state().invisible) << c.cell;
    }
    for (int cell : {0, 32, 41}) {
        QAccessibleInterface* a = reader(control("LblDate", cell));
        EXPECT_EQ(a->text(QAccessible::Name), QString()) << cell;
        EXPECT_TRUE(a->state().invisible) << cell;
        EXPECT_FALSE(a->state().focusable) << cell;
        EXPECT_EQ(control<forms::TextLabel>("LblDate", cell).text(), q("･")) << "the filler stays on screen";
    }
    EXPECT_EQ(reader(control("LblHead", 0))->text(QAccessible::Name), q("1995年5月"));
    EXPECT_EQ(control<forms::AutoLabel>("LblHead", 0).text(), "5");
}

// The month changes under the focused day: the cell that has the focus then says the new month, the
// month heading the new month and year, and the cells emptied or filled follow.
TEST_F(EditorReader, AMonthStepIsHeardInTheFocusedDayAndTheHeading) {
    open();
    auto& today = control("LblDate", 3);
    today.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&today, Qt::Key_PageDown);  // June 1995 begins on a Thursday
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(reader(*focused)->text(QAccessible::Name), q("6月3日 土曜日"));
    EXPECT_EQ(reader(control("LblHead", 0))->text(QAccessible::Name), q("1995年6月"));
    EXPECT_TRUE(reader(control("LblDate", 1))->state().invisible) << "empty in June";
    EXPECT_EQ(reader(control("LblDate", 4))->text(QAccessible::Name), q("6月1日 木曜日"));
    for (int i = 0; i < 7; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(reader(*QApplication::focusWidget())->text(QAccessible::Name), q("11月3日 木曜日 文化の日"));
    EXPECT_EQ(reader(control("LblHead", 0))->text(QAccessible::Name), q("1994年11月"));
}

// ---- The days as a table ----

class CalendarTable : public EditorReader {
protected:
    QAccessibleInterface* table() {
        QAccessibleInterface* cell = reader(control("LblDate", 0));
        QAccessibleInterface* t = cell ? cell->parent() : nullptr;
        EXPECT_NE(t, nullptr);
        EXPECT_NE(t ? t->tableInterface() : nullptr, nullptr);
        return t;
    }
    static QString header(QAccessibleInterface* cell) {
        const auto headers = cell->tableCellInterface()->columnHeaderCells();
        return headers.size() == 1 ? headers.front()->text(QAccessible::Name) : QStringLiteral("(none)");
    }
};

// January 2027 begins on a Friday; today is Saturday the 2nd.
TEST_F(CalendarTable, TheDaysAreSixWeeksOfSevenDaysUnderTheWeekdays) {
    fixed.clock.set(2027, 1, 2);
    open();
    QAccessibleInterface* t = table();
    ASSERT_TRUE(t && t->tableInterface());
    QAccessibleTableInterface* grid = t->tableInterface();
    EXPECT_EQ(t->role(), QAccessible::Table);
    EXPECT_EQ(t->text(QAccessible::Name), q("2027年1月"));
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->columnCount(), 7);
    const char* const weekdays[] = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(grid->columnDescription(c), q(weekdays[c])) << c;

    struct Case {
        int row, column;
        const char* name;  // empty: a filler, hidden from the reader
    };
    const Case cells[] = {
        {0, 0, ""},
        {0, 5, "1月1日 金曜日 元日"},
        {0, 6, "1月2日 土曜日 今日"},
        {2, 1, "1月11日 月曜日 成人の日"},
        {5, 0, "1月31日 日曜日"},
        {5, 6, ""},
    };
    for (const Case& c : cells) {
        QAccessibleInterface* cell = grid->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr) << c.row << "," << c.column;
        EXPECT_EQ(cell->object(), &control("LblDate", c.row * 7 + c.column)) << c.row << "," << c.column;
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), q(c.name)) << c.row << "," << c.column;
        EXPECT_EQ(cell->state().invisible, *c.name == 0) << c.row << "," << c.column;
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), c.row);
        EXPECT_EQ(place->columnIndex(), c.column);
        EXPECT_EQ(place->rowExtent(), 1);
        EXPECT_EQ(place->columnExtent(), 1);
        EXPECT_EQ(place->table(), t);
        EXPECT_EQ(header(cell), q(weekdays[c.column])) << c.row << "," << c.column;
        // What a reader asks over AT-SPI: the index of the cell in the table, and the cell at an
        // index, agree with the row and the column.
        const int index = t->indexOfChild(cell);
        EXPECT_EQ(index, 7 + c.row * 7 + c.column);
        EXPECT_EQ(t->child(index), cell);
    }
    EXPECT_EQ(grid->cellAt(6, 0), nullptr);
    EXPECT_EQ(grid->cellAt(0, 7), nullptr);
    for (int c = 0; c < 7; ++c) {
        QAccessibleInterface* heading = t->child(c);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->object(), &control("LblYou", c));
        EXPECT_EQ(heading->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(heading->text(QAccessible::Name), q(weekdays[c]));
        EXPECT_EQ(heading->tableCellInterface(), nullptr);
    }
    EXPECT_EQ(t->childCount(), 7 + 42);
    // The table stands in the frame's tree where the days stood, so a reader walking down finds it.
    QAccessibleInterface* frame = reader(control("Frame5"));
    EXPECT_EQ(t->parent(), frame);
    EXPECT_GE(frame->indexOfChild(t), 0);
}

// Gathered into the table, the headings and days stay where the design puts them in their frame.
TEST_F(CalendarTable, TheDaysStayWhereTheDesignPutsThem) {
    open();
    auto& frame = control("Frame5");
    const int tx = dialog->twipsPerPixelX(), ty = dialog->twipsPerPixelY();
    const auto at = [&](int left, int top) {
        return QPoint(forms::twipsToPixels(left, tx), forms::twipsToPixels(top, ty));
    };
    EXPECT_EQ(control("LblDate", 0).mapTo(&frame, QPoint()), at(120, 1320));
    EXPECT_EQ(control("LblYou", 0).mapTo(&frame, QPoint()), at(120, 1020));
    for (int i : {0, 6, 41}) EXPECT_TRUE(control("LblDate", i).isVisible()) << i;
    EXPECT_EQ(QApplication::widgetAt(control("LblDate", 10).mapToGlobal(QPoint(5, 5))), &control("LblDate", 10));
}

// With a reader listening while the editor is built, Qt makes views of the labels as their texts
// are set; the days are cells of the table all the same.
TEST_F(CalendarTable, TheDaysAreCellsAlsoWhenAReaderListenedFromTheStart) {
    fixed.clock.set(2027, 1, 2);
    QAccessible::setActive(true);
    open();
    QAccessibleInterface* t = table();
    ASSERT_TRUE(t && t->tableInterface());
    QAccessibleInterface* cell = t->tableInterface()->cellAt(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), q("1月11日 月曜日 成人の日"));
    EXPECT_EQ(reader(control("LblYou", 1))->role(), QAccessible::ColumnHeader);
    QAccessible::setActive(false);
}

// The month changes under the focused day: the table is named by the new month, the focused cell
// is the same day of it, in its own row and column.
TEST_F(CalendarTable, TheTableFollowsTheMonthAndTheFocusedDay) {
    fixed.clock.set(2027, 1, 2);
    open();
    auto& today = control("LblDate", 6);
    today.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(reader(today)->state().focused);
    QTest::keyClick(&today, Qt::Key_PageDown);  // February 2027 begins on a Monday
    QAccessibleInterface* t = table();
    ASSERT_TRUE(t && t->tableInterface());
    EXPECT_EQ(t->text(QAccessible::Name), q("2027年2月"));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QAccessibleInterface* cell = reader(*focused);
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(cell->text(QAccessible::Name), q("2月2日 火曜日"));
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 0);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 2);
    EXPECT_EQ(header(cell), q("火曜日"));
    EXPECT_EQ(t->tableInterface()->cellAt(0, 2), cell);
    EXPECT_TRUE(t->tableInterface()->cellAt(0, 0)->state().invisible) << "no day in February";
    QTest::keyClick(focused, Qt::Key_Down);
    cell = reader(*QApplication::focusWidget());
    EXPECT_EQ(cell->text(QAccessible::Name), q("2月9日 火曜日"));
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 2);
}

// A phrase list's current entry is focused to a reader only while its list has the focus; Tab
// away and back moves no entry and inserts nothing.
TEST_F(EditorReader, APhraseIsFocusedOnlyWhileItsListHasTheFocus) {
    phraseFile("[LIST0]\r\n至急\r\n済\r\n[LIST1]\r\n会議\r\n");
    editor::FrmMod& d = open();
    const auto focusedPhrases = [&](int list) {
        std::vector<bool> out;
        QAccessibleInterface* l = reader(d.LstSien(list));
        for (int i = 0; i < l->childCount(); ++i) out.push_back(l->child(i)->state().focused);
        return out;
    };
    QListWidget& list = d.LstSien(0);
    list.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_EQ(list.currentRow(), 1);
    EXPECT_EQ(focusedPhrases(0), (std::vector<bool>{false, true}));
    EXPECT_EQ(focusedPhrases(1), (std::vector<bool>{false}));

    QTest::keyClick(&list, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), &list);
    EXPECT_EQ(focusedPhrases(0), (std::vector<bool>{false, false})) << "the phrase kept the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), &list);
    EXPECT_EQ(focusedPhrases(0), (std::vector<bool>{false, true}));
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(reader(list)->child(1)->text(QAccessible::Name), q("済"));
}

}  // namespace

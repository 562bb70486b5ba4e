// The calendar's month as the panel shows it: captions and colours of the 42 cells, the headings,
// the steps between months, and the texts a day click inserts, read back by the day counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/date_parse.h"
#include "core/day_counts.h"
#include "editor/calendar_month.h"
#include "editor/editor_rules.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"

namespace {

using editor::CalendarMonth;
using editor::YearMonth;

constexpr core::DateTime kNoToday{1970, 1, 1, 0, 0, 0, 5};

// One letter a cell: R red, B blue, k black, G today's green, '.' a cell without a day.
std::uint32_t colourOf(char c) {
    switch (c) {
        case 'R':
            return editor::kSundayColor;
        case 'B':
            return editor::kSaturdayColor;
        case 'G':
            return editor::kTodayColor;
        default:
            return editor::kWeekdayColor;
    }
}

struct MonthCase {
    const char* what;
    YearMonth ym;
    core::DateTime today;
    std::vector<const char*> rows;  // six rows of seven cells
};

class MonthTable : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthTable, CaptionsAndColoursOfEveryCell) {
    const MonthCase& c = GetParam();
    const CalendarMonth m = editor::DrawMonth(c.ym, c.today);
    ASSERT_EQ(c.rows.size(), 6u);
    int day = 1;
    for (int i = 0; i < editor::kCalendarCells; ++i) {
        const char want = c.rows[static_cast<std::size_t>(i / 7)][i % 7];
        const editor::DayCell& cell = m.cells[static_cast<std::size_t>(i)];
        SCOPED_TRACE(std::string(c.what) + ", cell " + std::to_string(i));
        if (want == '.') {
            EXPECT_EQ(cell.day, 0);
            EXPECT_EQ(sjis::toUtf8(cell.caption), "･");
        } else {
            EXPECT_EQ(cell.day, day);
            EXPECT_EQ(cell.caption, std::to_string(day));
            ++day;
        }
        EXPECT_EQ(cell.color, colourOf(want));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Months, MonthTable,
    ::testing::Values(
        // 1/1 and 1/15 fall on Sundays: both following Mondays are substitute holidays.
        MonthCase{"1995-01", {1995, 1}, kNoToday, {"RRkkkkB", "RkkkkkB", "RRkkkkB", "RkkkkkB", "Rkk....", "......."}},
        // 5/3..5/5 (5/4 the day between two holidays); 5/6 is a Saturday, no substitute day.
        MonthCase{"1995-05", {1995, 5}, kNoToday, {".kkRRRB", "RkkkkkB", "RkkkkkB", "RkkkkkB", "Rkkk...", "......."}},
        // Today wins over a holiday, and over a Sunday.
        MonthCase{"1995-05, today 5/3",
                  {1995, 5},
                  fusen_test::kExampleDay,
                  {".kkGRRB", "RkkkkkB", "RkkkkkB", "RkkkkkB", "Rkkk...", "......."}},
        MonthCase{"1995-05, today Sunday 5/14",
                  {1995, 5},
                  {1995, 5, 14, 9, 0, 0, 1},
                  {".kkRRRB", "RkkkkkB", "GkkkkkB", "RkkkkkB", "Rkkk...", "......."}},
        // A non-leap February starting on Sunday: cells 0..27 exactly. 2/23 is today's Emperor's Birthday.
        MonthCase{"2026-02", {2026, 2}, kNoToday, {"RkkkkkB", "RkkRkkB", "RkkkkkB", "RRkkkkB", ".......", "......."}},
        // Starting on Saturday: six rows. 11/23 on a Sunday makes 11/24 a substitute holiday.
        MonthCase{"2025-11", {2025, 11}, kNoToday, {"......B", "RRkkkkB", "RkkkkkB", "RkkkkkB", "RRkkkkB", "R......"}},
        // Marine Day on the third Monday; 1/15 and 12/23 are ordinary days nowadays.
        MonthCase{"2026-07", {2026, 7}, kNoToday, {"...kkkB", "RkkkkkB", "RkkkkkB", "RRkkkkB", "Rkkkkk.", "......."}},
        MonthCase{"2026-12", {2026, 12}, kNoToday, {"..kkkkB", "RkkkkkB", "RkkkkkB", "RkkkkkB", "Rkkkk..", "......."}},
        // Respect for the Aged Day 9/21 and the autumnal equinox 9/23 hold 9/22 between them.
        MonthCase{"2026-09", {2026, 9}, kNoToday, {"..kkkkB", "RkkkkkB", "RkkkkkB", "RRRRkkB", "Rkkk...", "......."}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(CalendarMonth, HolidayCellsCarryTheirNames) {
    const CalendarMonth m = editor::DrawMonth({2026, 8}, kNoToday);  // 8/1 a Saturday
    EXPECT_EQ(sjis::toUtf8(m.cells[16].holiday), "山の日");          // 8/11
    EXPECT_EQ(m.cells[16].color, editor::kSundayColor);
    EXPECT_EQ(m.cells[15].holiday, "");
    const CalendarMonth jan = editor::DrawMonth({1995, 1}, kNoToday);
    EXPECT_EQ(sjis::toUtf8(jan.cells[15].holiday), "振替休日");
}

TEST(CalendarMonth, HeadingsShowTheMonthAndTheEraOfTheFirstOfJanuary) {
    struct Case {
        YearMonth ym;
        const char* month;
        const char* year;
    };
    const Case cases[] = {
        {{2019, 5}, "5", "平成31 / 2019"},  // May 2019 already belongs to 令和
        {{1989, 12}, "12", "昭和64 / 1989"},
        {{2026, 1}, "1", "令和8 / 2026"},
        {{1995, 10}, "10", "平成7 / 1995"},
    };
    for (const Case& c : cases) {
        const CalendarMonth m = editor::DrawMonth(c.ym, kNoToday);
        EXPECT_EQ(m.monthHeading, c.month);
        EXPECT_EQ(sjis::toUtf8(m.yearHeading), c.year);
    }
}

TEST(CalendarMonth, StepsCrossTheTurnOfTheYear) {
    EXPECT_EQ(editor::StepMonth({2026, 1}, -1), (YearMonth{2025, 12}));
    EXPECT_EQ(editor::StepMonth({2025, 12}, 1), (YearMonth{2026, 1}));
    EXPECT_EQ(editor::StepMonth({2026, 5}, 1), (YearMonth{2026, 6}));
    EXPECT_EQ(editor::StepMonth({2026, 5}, -1), (YearMonth{2026, 4}));
    EXPECT_EQ(editor::StepMonth({1, 1}, -1), (YearMonth{0, 12}));
}

// The day a cell holds in `m`: the cell index of day `d`.
int cellOf(const CalendarMonth& m, int d) {
    for (int i = 0; i < editor::kCalendarCells; ++i)
        if (m.cells[static_cast<std::size_t>(i)].day == d) return i;
    return -1;
}

// What a reader hears of a cell: the date with its weekday, the holiday and today; an empty cell
// says nothing.
TEST(CalendarMonth, EachDayIsSpokenWithItsDateWeekdayHolidayAndToday) {
    struct Case {
        YearMonth ym;
        core::DateTime today;
        int day;
        const char* spoken;
    };
    const Case cases[] = {
        {{2027, 1}, kNoToday, 11, "1月11日 月曜日 成人の日"},
        {{2027, 1}, kNoToday, 12, "1月12日 火曜日"},
        {{2027, 1}, kNoToday, 31, "1月31日 日曜日"},
        {{2027, 1}, kNoToday, 1, "1月1日 金曜日 元日"},
        {{2027, 1}, {2027, 1, 2, 8, 0, 0, 7}, 2, "1月2日 土曜日 今日"},
        {{2027, 1}, {2027, 1, 1, 8, 0, 0, 6}, 1, "1月1日 金曜日 元日 今日"},
        {{2027, 1}, {2026, 1, 2, 8, 0, 0, 6}, 2, "1月2日 土曜日"},  // the same day a year before
        {{1995, 1}, kNoToday, 16, "1月16日 月曜日 振替休日"},
        {{2026, 12}, kNoToday, 24, "12月24日 木曜日"},
    };
    for (const Case& c : cases) {
        const CalendarMonth m = editor::DrawMonth(c.ym, c.today);
        const int i = cellOf(m, c.day);
        ASSERT_GE(i, 0);
        EXPECT_EQ(sjis::toUtf8(m.cells[static_cast<std::size_t>(i)].spoken), c.spoken);
    }
    const CalendarMonth feb = editor::DrawMonth({2026, 2}, kNoToday);  // 28 days from a Sunday
    for (int i = 28; i < editor::kCalendarCells; ++i) EXPECT_EQ(feb.cells[static_cast<std::size_t>(i)].spoken, "") << i;
    EXPECT_EQ(sjis::toUtf8(feb.spokenMonth), "2026年2月");
    EXPECT_EQ(sjis::toUtf8(editor::DrawMonth({1989, 12}, kNoToday).spokenMonth), "1989年12月");
}

TEST(DayClick, InsertsTheWrittenDateThePlaceholderOrBoth) {
    fusen_test::FixedProgram f;
    const CalendarMonth m = editor::DrawMonth({1995, 5}, kNoToday);
    using editor::DateInsertion;
    EXPECT_EQ(sjis::toUtf8(*editor::DayClickText(f.program, m, cellOf(m, 3), DateInsertion::DateOnly)),
              "平成7年5月3日(水)");
    EXPECT_EQ(*editor::DayClickText(f.program, m, cellOf(m, 10), DateInsertion::DaysOnly), "{1995/5/10}");
    EXPECT_EQ(sjis::toUtf8(*editor::DayClickText(f.program, m, cellOf(m, 10), DateInsertion::DateAndDays)),
              "平成7年5月10日(水) {1995/5/10}");
    // The user's date style reaches the written date.
    f.program.settings.Default.D_Nen = 2;
    f.program.settings.Default.D_KanEi = 2;
    f.program.settings.Default.D_You = 3;
    f.program.settings.Default.D_Sep = "-";
    EXPECT_EQ(*editor::DayClickText(f.program, m, cellOf(m, 6), DateInsertion::DateOnly), "1995-5-6 Sat");
    // Cells without a day insert nothing.
    EXPECT_FALSE(editor::DayClickText(f.program, m, 0, DateInsertion::DaysOnly));
    EXPECT_FALSE(editor::DayClickText(f.program, m, 41, DateInsertion::DateAndDays));
}

TEST(DayClick, TheWrittenDateOfMay2019CarriesTheNewEra) {
    fusen_test::FixedProgram f;
    const CalendarMonth m = editor::DrawMonth({2019, 5}, kNoToday);
    EXPECT_EQ(sjis::toUtf8(*editor::DayClickText(f.program, m, cellOf(m, 1), editor::DateInsertion::DateOnly)),
              "令和1年5月1日(水)");
    const CalendarMonth april = editor::DrawMonth({2019, 4}, kNoToday);
    EXPECT_EQ(sjis::toUtf8(*editor::DayClickText(f.program, april, cellOf(april, 30), editor::DateInsertion::DateOnly)),
              "平成31年4月30日(火)");
}

// What the calendar writes is what the memo windows read back: the parser gives the same day and
// the memo shows the days left or passed from today.
TEST(DayClick, ThePlaceholderIsReadBackAsTheSameDay) {
    fusen_test::FixedProgram f(".", fusen_test::kExampleDay);  // today 1995-05-03
    struct Case {
        int y, m, d;
        const char* shown;
    };
    const Case cases[] = {
        {1995, 5, 10, "あと7日"},   {1995, 5, 3, "当日"},          {1995, 4, 30, "3日経過"},
        {1995, 1, 1, "122日経過"},  {1996, 2, 29, "あと302日"},    {1989, 1, 7, "2307日経過"},
        {2019, 5, 1, "あと8764日"}, {2026, 12, 31, "あと11565日"},
    };
    for (const Case& c : cases) {
        const CalendarMonth m = editor::DrawMonth({c.y, c.m}, kNoToday);
        const auto token = editor::DayClickText(f.program, m, cellOf(m, c.d), editor::DateInsertion::DaysOnly);
        ASSERT_TRUE(token);
        const std::string inner = token->substr(1, token->size() - 2);
        EXPECT_EQ(core::ParseDate(inner, 1995), (core::CalendarDate{c.y, c.m, c.d})) << *token;
        EXPECT_EQ(sjis::toUtf8(core::ExpandDayCounts(f.program, "x " + *token + " y")),
                  std::string("x ") + c.shown + " y")
            << *token;
    }
}

}  // namespace

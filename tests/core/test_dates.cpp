/*
 * Pins down the texts core makes from dates and times, and the calendar arithmetic beside them.
 * The DateText tests pass kinds, styles and separators directly, for whole dates and for single
 * pieces, while the StampFixture tests set a fixed clock and the program's settings and read the
 * result through TimeStamp. Core returns Shift-JIS, so results holding kanji go through u before
 * they are compared with UTF-8 literals. Weekdays are numbered from 1 for Sunday to 7 for
 * Saturday.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/dates.h"
#include "core/era.h"
#include "core/program.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"

namespace {

std::string u(const std::string& sjisText) { return sjis::toUtf8(sjisText); }

TEST(DateText, WednesdayThirdOfMay1995) {
    // Kind picks the year: 1 era, 2 four digits, 3 two digits, 4 none. Style 1 writes 年月日 and
    // ignores the separator; style 2 uses the separator and, for eras, a letter. Weekday kind 1 is
    // kanji, 2 capitals, 3 mixed case and 4 nothing.
    struct Case {
        int kind, style, weekdayKind;
        const char* sep;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, 1, "/", "平成7年5月3日(水)"},
        {2, 1, 1, "/", "1995年5月3日(水)"},
        {3, 1, 2, "/", "95年5月3日 WED"},
        {1, 2, 2, "/", "H7/5/3 WED"},
        {2, 2, 3, "-", "1995-5-3 Wed"},
        {4, 2, 1, "/", "5/3(水)"},
        {4, 1, 4, "/", "5月3日"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u(core::DateText(c.kind, c.style, c.weekdayKind, c.sep, 1995, 5, 3, 4)), c.text) << c.text;
}

TEST(DateText, EraInForceOnTheDayItself) {
    struct Case {
        int y, m, d;
        const char* kanji;
        const char* letters;
    };
    // The first eight cases pair the last day of an era with the first day of the next. Showa
    // began in 1926, so 1989/1/7 is in year 1989 - 1926 + 1 = 64, and the day after is in year 1
    // of Heisei. The first year is written 1, not 元.
    const Case cases[] = {
        {1912, 7, 29, "明治45年7月29日", "M45/7/29"},    {1912, 7, 30, "大正1年7月30日", "T1/7/30"},
        {1926, 12, 24, "大正15年12月24日", "T15/12/24"}, {1926, 12, 25, "昭和1年12月25日", "S1/12/25"},
        {1989, 1, 7, "昭和64年1月7日", "S64/1/7"},       {1989, 1, 8, "平成1年1月8日", "H1/1/8"},
        {2019, 4, 30, "平成31年4月30日", "H31/4/30"},    {2019, 5, 1, "令和1年5月1日", "R1/5/1"},
        {2026, 12, 20, "令和8年12月20日", "R8/12/20"},   {1900, 1, 1, "明治33年1月1日", "M33/1/1"},
    };
    for (const auto& c : cases) {
        // The weekday passed is 1 whatever the date, which does no harm because weekday kind 4
        // leaves it out.
        EXPECT_EQ(u(core::DateText(1, 1, 4, "/", c.y, c.m, c.d, 1)), c.kanji);
        EXPECT_EQ(u(core::DateText(1, 2, 4, "/", c.y, c.m, c.d, 1)), c.letters);
    }
}

TEST(DateText, PiecesOutsideTheirKindsAreEmpty) {
    EXPECT_EQ(core::YearText(5, 1, "/", 1995, 5, 3), "");
    EXPECT_EQ(core::YearText(0, 1, "/", 1995, 5, 3), "");
    EXPECT_EQ(core::YearText(2, 3, "/", 1995, 5, 3), "");
    EXPECT_EQ(core::YearText(4, 1, "/", 1995, 5, 3), "");
    EXPECT_EQ(core::MonthText(3, "/", 5), "");
    EXPECT_EQ(core::DayText(0, 3), "");
    EXPECT_EQ(core::WeekdayText(4, 3), "");
    EXPECT_EQ(core::WeekdayText(5, 3), "");
    EXPECT_EQ(core::WeekdayText(1, 0), "");
    EXPECT_EQ(core::WeekdayText(2, 8), "");
    // Weekday kind 4: the text ends right after the day.
    EXPECT_EQ(core::DateText(2, 2, 4, "/", 1995, 5, 3, 4), "1995/5/3");
    // A separator of more than one character; the day never gets one.
    EXPECT_EQ(core::DateText(2, 2, 4, " - ", 2026, 12, 25, 6), "2026 - 12 - 25");
}

TEST(DateText, TwoDigitYearsAndWeekdayNames) {
    EXPECT_EQ(u(core::YearText(3, 1, "/", 2005, 1, 1)), "05年");
    EXPECT_EQ(core::YearText(3, 2, ".", 2000, 1, 1), "00.");
    // The leading blank belongs to the weekday text itself, so with weekday kind 4 no blank trails
    // the date. The kanji form in brackets has none.
    const char* capitals[] = {" SUN", " MON", " TUE", " WED", " THU", " FRI", " SAT"};
    const char* small[] = {" Sun", " Mon", " Tue", " Wed", " Thu", " Fri", " Sat"};
    const char* kanji[] = {"(日)", "(月)", "(火)", "(水)", "(木)", "(金)", "(土)"};
    for (int w = 1; w <= 7; ++w) {
        EXPECT_EQ(core::WeekdayText(2, w), capitals[w - 1]);
        EXPECT_EQ(core::WeekdayText(3, w), small[w - 1]);
        EXPECT_EQ(u(core::WeekdayText(1, w)), kanji[w - 1]);
    }
}

TEST(ShortFormats, NoLeadingZerosExceptTheMinutes) {
    EXPECT_EQ(core::ShortDateText(2026, 12, 25), "2026/12/25");
    EXPECT_EQ(core::ShortDateText(1995, 5, 3), "1995/5/3");
    EXPECT_EQ(core::ShortTimeText(9, 5), "9:05");
    EXPECT_EQ(core::ShortTimeText(15, 7), "15:07");
    EXPECT_EQ(core::ShortTimeText(0, 0), "0:00");
}

struct StampFixture : ::testing::Test, fusen_test::FixedProgram {
    std::string stamp() { return u(core::TimeStamp(program)); }
};

TEST_F(StampFixture, DefaultSettingsWithSeparatorsAndCapitals) {
    // The 59 seconds are dropped, not rounded up to 15:08.
    clock.set(1995, 5, 3, 15, 7, 59);
    EXPECT_EQ(stamp(), "H7/5/3 WED 15:07");
    clock.set(2026, 12, 20, 9, 5);
    EXPECT_EQ(stamp(), "R8/12/20 SUN 9:05");
}

TEST_F(StampFixture, AlwaysAYearNeverAKanjiWeekday) {
    clock.set(1995, 5, 3, 15, 7);
    // A reference, so that the changes below reach the settings TimeStamp reads.
    auto& d = program.settings.Default;
    struct Case {
        int nen, kanEi, you;
        const char* sep;
        const char* text;
    };
    const Case cases[] = {
        {4, 1, 1, "/", "1995/5/3 WED 15:07"},  // no year becomes the four-digit year
        {2, 1, 3, "-", "1995-5-3 Wed 15:07"},
        {3, 1, 4, "/", "95/5/3 15:07"},
        {1, 2, 2, ".", "H7.5.3 WED 15:07"},  // the kanji setting is never used
    };
    // Each row sets all four fields, so nothing carries over from the row before.
    for (const auto& c : cases) {
        d.D_Nen = static_cast<std::int16_t>(c.nen);
        d.D_KanEi = static_cast<std::int16_t>(c.kanEi);
        d.D_You = static_cast<std::int16_t>(c.you);
        d.D_Sep = c.sep;
        EXPECT_EQ(stamp(), c.text);
    }
}

TEST_F(StampFixture, EraBoundaries) {
    struct Case {
        int y, m, d;
        const char* text;
    };
    const Case cases[] = {
        {1912, 7, 29, "M45/7/29 MON 0:00"},  {1912, 7, 30, "T1/7/30 TUE 0:00"}, {1926, 12, 24, "T15/12/24 FRI 0:00"},
        {1926, 12, 25, "S1/12/25 SAT 0:00"}, {1989, 1, 7, "S64/1/7 SAT 0:00"},  {1989, 1, 8, "H1/1/8 SUN 0:00"},
        {2019, 4, 30, "H31/4/30 TUE 0:00"},  {2019, 5, 1, "R1/5/1 WED 0:00"},
    };
    for (const auto& c : cases) {
        clock.set(c.y, c.m, c.d);
        EXPECT_EQ(stamp(), c.text);
    }
}

TEST(Calendar, DayNumbersAndMonthLengths) {
    EXPECT_EQ(core::DayNumber(1970, 1, 1), 0);
    EXPECT_EQ(core::DayNumber(1995, 5, 10) - core::DayNumber(1995, 5, 3), 7);
    EXPECT_EQ(core::DayNumber(2001, 1, 1) - core::DayNumber(2000, 1, 1), 366);
    EXPECT_EQ(core::DayNumber(1901, 1, 1) - core::DayNumber(1900, 1, 1), 365);
    EXPECT_EQ(core::DayNumber(1969, 12, 31), -1);
    // The day numbers agree with the clock's weekdays (1970-01-01 was a Thursday).
    for (int y : {1600, 1900, 1999, 2000, 2024, 2100}) {
        for (int m = 1; m <= 12; ++m) {
            const long n = core::DayNumber(y, m, 1);
            // C++ keeps the sign in %, so + 7 lifts negative day numbers before + 4 shifts day 0
            // to Thursday. For n = 0 this gives 11 % 7 + 1 = 5, Thursday; for n = -1 it gives 10 %
            // 7 + 1 = 4, Wednesday.
            EXPECT_EQ(((n % 7 + 7 + 4) % 7) + 1, core::weekdayOf(y, m, 1)) << y << "-" << m;
        }
    }
    EXPECT_EQ(core::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(core::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(core::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(core::DaysInMonth(2026, 4), 30);
    // Month 13 gives 0 days, so a loop over the days up to this value would not run.
    EXPECT_EQ(core::DaysInMonth(2026, 13), 0);
    EXPECT_FALSE(core::IsValidDate(2026, 2, 29));
    EXPECT_FALSE(core::IsValidDate(2026, 0, 1));
    EXPECT_TRUE(core::IsValidDate(2024, 2, 29));
}

}  // namespace

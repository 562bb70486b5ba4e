/*
 * Checks core::ParseDate, which turns a Shift-JIS text and a current year into a CalendarDate or
 * nothing. Two tables fix which spellings are accepted and which are refused, and a third feeds
 * the parser raw bytes, mostly broken ones. Two wider tests then tie it to the calendar: dates
 * written by ShortDateText must parse back to themselves, and random texts must yield either
 * nothing or a day that IsValidDate accepts. The first two tables are UTF-8 and pass through
 * sjis::lit before each call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "core/date_parse.h"
#include "core/dates.h"
#include "sjis/sjis.h"

namespace {

using core::CalendarDate;

TEST(ParseDate, AcceptedForms) {
    struct Case {
        const char* text;  // UTF-8 here, Shift-JIS for the parser
        CalendarDate date;
    };
    // An era year counts from 1, so H7 is 1989 + 7 - 1 = 1995, and 元 stands for year 1. One date
    // may mix styles, as in 平成7/5/3.
    const Case cases[] = {
        {"2026/12/25", {2026, 12, 25}},
        {"2026-12-25", {2026, 12, 25}},
        {"2026.12.25", {2026, 12, 25}},
        {"1995/5/3", {1995, 5, 3}},
        {"2026/01/05", {2026, 1, 5}},
        {"12/25", {2024, 12, 25}},  // the current year
        {"2/29", {2024, 2, 29}},    // the current year is a leap year
        {"12月25日", {2024, 12, 25}},
        {"2026年12月25日", {2026, 12, 25}},
        {" 2026/12/25 ", {2026, 12, 25}},
        {"2026年 12月 25日", {2026, 12, 25}},
        {"２０２６／１２／２５", {2026, 12, 25}},
        {"２０２６年１２月２５日", {2026, 12, 25}},
        {"2026－12－25", {2026, 12, 25}},
        {"令和8年12月25日", {2026, 12, 25}},
        {"R8/12/25", {2026, 12, 25}},
        {"r8/12/25", {2026, 12, 25}},
        {"Ｒ８/１２/２５", {2026, 12, 25}},
        {"H31/4/30", {2019, 4, 30}},
        {"H7/5/3", {1995, 5, 3}},
        {"平成7年5月3日", {1995, 5, 3}},
        {"平成元年1月8日", {1989, 1, 8}},
        {"令和元年5月1日", {2019, 5, 1}},
        {"R1/5/1", {2019, 5, 1}},
        {"H8年5月3日", {1996, 5, 3}},
        {"平成7/5/3", {1995, 5, 3}},
        {"昭和64年1月7日", {1989, 1, 7}},
        {"S1/12/25", {1926, 12, 25}},
        {"大正1年7月30日", {1912, 7, 30}},
        {"T15/12/24", {1926, 12, 24}},
        {"明治45年7月29日", {1912, 7, 29}},
        {"M1/1/25", {1868, 1, 25}},
        {"平成32年1月1日", {2020, 1, 1}},  // the old era written on
        {"2000/2/29", {2000, 2, 29}},
        {"26/12/25", {2026, 12, 25}},  // two-digit years: 00..29 this century, 30..99 the last
        {"29/1/1", {2029, 1, 1}},
        {"30/1/1", {1930, 1, 1}},
        {"95/5/3", {1995, 5, 3}},
        {"95年5月3日", {1995, 5, 3}},  // as the two-digit year style writes it
    };
    for (const auto& c : cases) {
        const std::string sj = sjis::lit(c.text);
        const auto parsed = core::ParseDate(sj, 2024);
        // The assertion must stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.date) << c.text;
    }
}

TEST(ParseDate, RejectedForms) {
    // R1/4/30 and H1/1/7 fall one day before their era begins, so they are refused, although
    // 平成32年, past the end of its era, is accepted above. 5/5/3 fails because a plain year needs
    // two or four digits, and 1900/2/29 because 1900 is no leap year.
    const char* cases[] = {
        "",
        " ",
        "x",
        "2026/2/30",
        "2026/13/1",
        "2026/0/10",
        "2026/12/0",
        "2026/12/32",
        "1900/2/29",
        "2/30",
        "2026/12",
        "2026/12/25/1",
        "2026/12-25",
        "2026//12",
        "/12/25",
        "12/25/",
        "026/12/25",
        "20261/1/1",
        "12025/1/1",
        "0000/1/1",
        "2026年12月",
        "2026年12月25",
        "12月25",
        "2026年12/25",
        "R1/4/30",
        "H1/1/7",
        "令和0年1月1日",
        "R/1/1",
        "X8/12/25",
        "平成/5/3",
        "元年5月1日",
        "R100/1/1",
        "RR1/5/1",
        "2026/12/25日",
        "x12/25",
        "12/25x",
        "1 2/25",
        "5/5/3",
        "00/2/29x",
        "2026年12月25日(金)",
        "-2026/1/1",
        "12.25",
        "1-2",
        "1/1/1/1/1/1/1/1/1/1/1/1/1/1/1",
    };
    for (const char* c : cases) {
        const std::string sj = sjis::lit(c);
        EXPECT_FALSE(core::ParseDate(sj, 2024).has_value()) << c;
    }
}

TEST(ParseDate, RawBytes) {
    struct Case {
        std::string bytes;
        std::optional<CalendarDate> date;
    };
    // The NUL case passes its length, 4 + 1 + 6 = 11 bytes, since a plain C string would end after
    // 2026. The second case joins two strings because a hex escape takes in every hex digit that
    // follows it, so the 2026 would become part of the escape.
    const Case cases[] = {
        {std::string("2026/12/25\x82"), std::nullopt},       // a lead byte without its second half
        {std::string("\x82") + "2026/12/25", std::nullopt},  // a lead byte that swallows the first digit
        {std::string("2026\x00/12/25", 11), std::nullopt},   // a NUL
        {std::string("\xFF\xFE"), std::nullopt},
        {std::string(300, '1'), std::nullopt},
        {std::string("2026/12/2\x82\x54"), CalendarDate{2026, 12, 25}},  // 82 54 is a full-width 5
    };
    // Comparing whole optionals covers refusal and the exact date in one check.
    for (const auto& c : cases) EXPECT_EQ(core::ParseDate(c.bytes, 2024), c.date) << c.bytes;
}

TEST(ParseDate, ReadsBackEveryDayTheCalendarWrites) {
    // ShortDateText writes the full year, so the 1995 passed as current year must have no
    // influence.
    for (int y = 1868; y <= 2100; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= core::DaysInMonth(y, m); ++d)
                ASSERT_EQ(core::ParseDate(core::ShortDateText(y, m, d), 1995), (CalendarDate{y, m, d}))
                    << core::ShortDateText(y, m, d);
}

// Random texts of the characters dates are made of: whatever is accepted is a real day, and it
// reads back the same when written in the short format.
TEST(ParseDate, AnythingAcceptedIsARealDay) {
    // A lone 82 is a lead byte that joins onto whatever piece is drawn next, so the mix also
    // yields broken characters; 82 50 is a full-width 1.
    const std::string pieces[] = {"1",
                                  "2",
                                  "9",
                                  "0",
                                  "/",
                                  "-",
                                  ".",
                                  " ",
                                  "R",
                                  "H",
                                  "x",
                                  "\x82",
                                  "\x82\x50",
                                  sjis::lit("年"),
                                  sjis::lit("月"),
                                  sjis::lit("日"),
                                  sjis::lit("元"),
                                  sjis::lit("平成"),
                                  sjis::lit("／")};
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(20261220);
    int accepted = 0;
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        // Zero to eleven pieces, so the empty text can be drawn too.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
        const auto date = core::ParseDate(text, 2024);
        if (!date) continue;
        ++accepted;
        ASSERT_TRUE(core::IsValidDate(date->year, date->month, date->day)) << text;
        ASSERT_EQ(core::ParseDate(core::ShortDateText(date->year, date->month, date->day), 2024), date) << text;
    }
    // Without this count the test would also pass if the parser refused everything.
    EXPECT_GT(accepted, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/dates.h"
#include "core/holidays.h"
#include "sjis/sjis.h"

namespace {

std::string name(int y, int m, int d) { return sjis::toUtf8(core::HolidayName(y, m, d)); }

// Every day of 1955..2027 against the Cabinet Office's list: each listed day must be a holiday,
// the days it calls just "休日" must be substitute or in-between days, and no other day may be one.
TEST(Holidays, AgreeWithTheCabinetOfficeListEveryDay) {
    const char* source = std::getenv("FUSEN_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::filesystem::path(source) / "tests/core/data/holidays_1955_2027.txt");
    ASSERT_TRUE(in) << "fixture missing";
    std::map<long, bool> listed;  // day number -> "休日" only
    std::string line;
    int firstYear = 0, lastYear = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int year = 0;
        words >> year;
        if (firstYear == 0) firstYear = year;
        lastYear = year;
        std::string w;
        while (words >> w) {
            const int md = std::stoi(w.substr(0, 4));
            listed[core::DayNumber(year, md / 100, md % 100)] = w.size() > 4 && w[4] == '*';
        }
    }
    ASSERT_EQ(firstYear, 1955);
    ASSERT_EQ(lastYear, 2027);
    const std::string substitute = "振替休日", between = "国民の休日";
    int checkedDays = 0;
    for (int y = firstYear; y <= lastYear; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= core::DaysInMonth(y, m); ++d) {
                ++checkedDays;
                const auto it = listed.find(core::DayNumber(y, m, d));
                const std::string n = name(y, m, d);
                if (it == listed.end()) {
                    EXPECT_EQ(n, "") << y << "-" << m << "-" << d;
                } else if (it->second) {
                    EXPECT_TRUE(n == substitute || n == between) << y << "-" << m << "-" << d << " " << n;
                } else {
                    EXPECT_TRUE(!n.empty() && n != substitute && n != between) << y << "-" << m << "-" << d << " " << n;
                }
            }
    EXPECT_EQ(checkedDays, core::DayNumber(2028, 1, 1) - core::DayNumber(1955, 1, 1));
}

TEST(Holidays, TurningPointsOfTheLaw) {
    struct Case {
        int y, m, d;
        const char* name;
    };
    const Case cases[] = {
        {1948, 5, 3, ""},  // before the law
        {1948, 11, 3, "文化の日"},
        {1966, 9, 15, "敬老の日"},
        {1967, 2, 11, "建国記念の日"},
        {1973, 4, 30, "振替休日"},   // the first substitute holiday
        {1973, 2, 12, ""},           // 2/11 on a Sunday before the substitute rule
        {1988, 5, 4, "国民の休日"},  // the first day between two holidays
        {1987, 5, 4, "振替休日"},    // 5/3 a Sunday
        {1997, 5, 4, ""},            // a Sunday between two holidays before 2007
        {1989, 4, 29, "みどりの日"},
        {1989, 12, 23, "天皇誕生日"},
        {2007, 4, 29, "昭和の日"},
        {2007, 5, 4, "みどりの日"},
        {2008, 5, 6, "振替休日"},  // 5/4 a Sunday: the next day that is no holiday, a Tuesday
        {2009, 5, 6, "振替休日"},  // 5/3 a Sunday
        {2009, 9, 22, "国民の休日"},
        {1999, 1, 15, "成人の日"},
        {2000, 1, 15, ""},
        {2000, 1, 10, "成人の日"},  // second Monday
        {2000, 10, 9, "体育の日"},
        {2002, 7, 20, "海の日"},
        {2003, 7, 21, "海の日"},  // third Monday
        {2003, 9, 15, "敬老の日"},
        {2004, 9, 20, "敬老の日"},
        {2015, 8, 11, ""},
        {2016, 8, 11, "山の日"},
        {2018, 12, 23, "天皇誕生日"},
        {2019, 12, 23, ""},
        {2019, 2, 23, ""},
        {2020, 2, 23, "天皇誕生日"},
        {2019, 4, 30, "国民の休日"},
        {2019, 5, 1, "天皇の即位の日"},
        {2019, 5, 2, "国民の休日"},
        {2019, 10, 22, "即位礼正殿の儀"},
        {2020, 7, 20, ""},  // Marine Day moved for the Olympic games
        {2020, 7, 23, "海の日"},
        {2020, 7, 24, "スポーツの日"},
        {2020, 8, 10, "山の日"},
        {2020, 8, 11, ""},
        {2020, 10, 12, ""},
        {2021, 7, 22, "海の日"},
        {2021, 7, 23, "スポーツの日"},
        {2021, 8, 9, "振替休日"},
        {2022, 10, 10, "スポーツの日"},
        {1959, 4, 10, "結婚の儀"},
        {1989, 2, 24, "大喪の礼"},
        {1990, 11, 12, "即位礼正殿の儀"},
        {1993, 6, 9, "結婚の儀"},
        {1995, 1, 15, "成人の日"},  // a Sunday
        {1995, 1, 16, "振替休日"},
        {1995, 5, 3, "憲法記念日"},
        {1995, 5, 4, "国民の休日"},
        {1995, 5, 5, "こどもの日"},
        {1995, 5, 6, ""},          // a Saturday
        {2000, 5, 6, ""},          // a Saturday
        {1991, 5, 6, "振替休日"},  // Monday 5/6 after a Sunday 5/5
        {1995, 1, 9, ""},          // a Monday after a Sunday that is no holiday
        {2026, 9, 22, "国民の休日"},
        {2026, 2, 30, ""},  // no such day
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name(c.y, c.m, c.d), c.name) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(core::IsHoliday(c.y, c.m, c.d), *c.name != '\0') << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(Holidays, EquinoxesAcrossTheDecades) {
    struct Case {
        int year, vernal, autumnal;
    };
    const Case cases[] = {
        {1955, 21, 24}, {1960, 20, 23}, {1979, 21, 24}, {1980, 20, 23}, {1992, 20, 23},
        {2012, 20, 22}, {2024, 20, 22}, {2025, 20, 23}, {2044, 20, 22}, {2099, 20, 23},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::VernalEquinoxDay(c.year), c.vernal) << c.year;
        EXPECT_EQ(core::AutumnalEquinoxDay(c.year), c.autumnal) << c.year;
    }
    EXPECT_EQ(core::VernalEquinoxDay(2151), 0);
}

TEST(CalendarHeading, EraOfTheFirstOfJanuary) {
    struct Case {
        int year;
        const char* text;
    };
    const Case cases[] = {
        {2026, "令和8 / 2026"},  {2019, "平成31 / 2019"}, {2020, "令和2 / 2020"},  {1989, "昭和64 / 1989"},
        {1990, "平成2 / 1990"},  {1995, "平成7 / 1995"},  {1926, "大正15 / 1926"}, {1927, "昭和2 / 1927"},
        {1912, "明治45 / 1912"}, {1913, "大正2 / 1913"},
    };
    for (const auto& c : cases) EXPECT_EQ(sjis::toUtf8(core::CalendarHeading(c.year)), c.text);
}

}  // namespace

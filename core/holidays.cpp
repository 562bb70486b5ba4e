/*
 * Finds a date's holiday by trying three kinds of rule in order: days named by month and day,
 * substitute days, then days between two holidays. The last two work on day numbers, so that
 * neighbours across a month or year end are found by plain addition. Both look only at named
 * holidays around the date, so a substitute day never gives rise to a further day off. An ordinary
 * day yields the empty text, which IsHoliday tests for.
 */
#include "core/holidays.h"

#include <array>

#include "core/dates.h"
#include "core/era.h"
#include "sjis/sjis.h"

namespace core {
namespace {

// The values index the table in text(), so a new name must go at the same position in both and
// before NameCount, which sizes the table. None comes first and stands for the empty text.
enum Name {
    None,
    Ganjitsu,
    SeijinNoHi,
    KenkokuKinenNoHi,
    TennoTanjobi,
    ShunbunNoHi,
    ShowaNoHi,
    MidoriNoHi,
    KenpoKinenbi,
    KodomoNoHi,
    UmiNoHi,
    YamaNoHi,
    KeiroNoHi,
    ShubunNoHi,
    TaiikuNoHi,
    SportsNoHi,
    BunkaNoHi,
    KinroKanshaNoHi,
    KekkonNoGi,
    TaisoNoRei,
    SokuiReiSeidenNoGi,
    SokuiNoHi,
    FurikaeKyujitsu,
    KokuminNoKyujitsu,
    NameCount
};

const std::string& text(Name n) {
    static const std::array<std::string, NameCount> names = {
        std::string(),
        sjis::lit("元日"),
        sjis::lit("成人の日"),
        sjis::lit("建国記念の日"),
        sjis::lit("天皇誕生日"),
        sjis::lit("春分の日"),
        sjis::lit("昭和の日"),
        sjis::lit("みどりの日"),
        sjis::lit("憲法記念日"),
        sjis::lit("こどもの日"),
        sjis::lit("海の日"),
        sjis::lit("山の日"),
        sjis::lit("敬老の日"),
        sjis::lit("秋分の日"),
        sjis::lit("体育の日"),
        sjis::lit("スポーツの日"),
        sjis::lit("文化の日"),
        sjis::lit("勤労感謝の日"),
        sjis::lit("結婚の儀"),
        sjis::lit("大喪の礼"),
        sjis::lit("即位礼正殿の儀"),
        sjis::lit("天皇の即位の日"),
        sjis::lit("振替休日"),
        sjis::lit("国民の休日"),
    };
    return names[n];
}

constexpr long long key(int y, int m, int d) { return static_cast<long long>(y) * 10000 + m * 100 + d; }

// 0 = Sunday .. 6 = Saturday; day number 0, 1970-01-01, was a Thursday.
int weekdayOfDayNumber(long dayNumber) { return static_cast<int>((dayNumber % 7 + 7 + 4) % 7); }

// Day of the month of the n-th Monday.
int nthMonday(int year, int month, int n) {
    const int first = weekdayOfDayNumber(DayNumber(year, month, 1));
    // (8 - first) % 7 is the distance from the 1st to the first Monday. January 2024 begins on a
    // Monday, so first is 1, the distance 0, and the second Monday is 1 + 0 + 7 = 8. A month
    // beginning on Sunday gives distance 1, so its first Monday is the 2nd.
    return 1 + (8 - first) % 7 + 7 * (n - 1);
}

// The holidays the law names (祝日), and the one-off days that count alike.
Name namedHoliday(int y, int m, int d) {
    if (key(y, m, d) < key(1948, 7, 20)) return None;
    switch (m) {
        case 1:
            if (d == 1) return Ganjitsu;
            if (d == (y >= 2000 ? nthMonday(y, 1, 2) : 15)) return SeijinNoHi;
            break;
        case 2:
            if (d == 11 && y >= 1967) return KenkokuKinenNoHi;
            // No TennoTanjobi falls in 2019: the December rule ends with 2018 and this one begins
            // in 2020.
            if (d == 23 && y >= 2020) return TennoTanjobi;
            if (y == 1989 && d == 24) return TaisoNoRei;
            break;
        case 3:
            // Outside 1900 to 2150 the equinox functions give 0, which no day of a month equals,
            // so those years simply have no equinox holiday.
            if (d == VernalEquinoxDay(y)) return ShunbunNoHi;
            break;
        case 4:
            if (d == 29) return y <= 1988 ? TennoTanjobi : y <= 2006 ? MidoriNoHi : ShowaNoHi;
            if (y == 1959 && d == 10) return KekkonNoGi;
            break;
        case 5:
            if (d == 3) return KenpoKinenbi;
            // Before 2007 this day has no name of its own, but from 1986 on it can still be a day
            // off through the substitute or between-holidays rule.
            if (d == 4 && y >= 2007) return MidoriNoHi;
            if (d == 5) return KodomoNoHi;
            if (y == 2019 && d == 1) return SokuiNoHi;
            break;
        case 6:
            if (y == 1993 && d == 9) return KekkonNoGi;
            break;
        case 7:
            // 2020 and 2021 return for the whole month here, so that the general Monday rule below
            // cannot add a second UmiNoHi.
            if (y == 2020) return d == 23 ? UmiNoHi : d == 24 ? SportsNoHi : None;
            if (y == 2021) return d == 22 ? UmiNoHi : d == 23 ? SportsNoHi : None;
            if (y >= 2003 && d == nthMonday(y, 7, 3)) return UmiNoHi;
            if (y >= 1996 && y <= 2002 && d == 20) return UmiNoHi;
            break;
        case 8:
            if (y == 2020) return d == 10 ? YamaNoHi : None;
            if (y == 2021) return d == 8 ? YamaNoHi : None;
            if (y >= 2016 && d == 11) return YamaNoHi;
            break;
        case 9:
            if (y >= 2003 && d == nthMonday(y, 9, 3)) return KeiroNoHi;
            if (y >= 1966 && y <= 2002 && d == 15) return KeiroNoHi;
            if (d == AutumnalEquinoxDay(y)) return ShubunNoHi;
            break;
        case 10:
            if (y >= 1966 && y <= 1999 && d == 10) return TaiikuNoHi;
            if (y >= 2000 && y <= 2019 && d == nthMonday(y, 10, 2)) return TaiikuNoHi;
            // 2020 and 2021 match none of the October rules, because their SportsNoHi is returned
            // in July.
            if (y >= 2022 && d == nthMonday(y, 10, 2)) return SportsNoHi;
            if (y == 2019 && d == 22) return SokuiReiSeidenNoGi;
            break;
        case 11:
            if (d == 3) return BunkaNoHi;
            if (d == 23) return KinroKanshaNoHi;
            if (y == 1990 && d == 12) return SokuiReiSeidenNoGi;
            break;
        case 12:
            if (d == 23 && y >= 1989 && y <= 2018) return TennoTanjobi;
            break;
        default:
            break;
    }
    return None;
}

bool isSunday(long dayNumber) { return weekdayOfDayNumber(dayNumber) == 0; }

Name namedHoliday(long dayNumber) {
    const CivilDate c = DateOfDayNumber(dayNumber);
    return namedHoliday(c.year, c.month, c.day);
}

// 振替休日: a named holiday on a Sunday gives a day off. From 1973-04-12 the Monday after it
// (unless that is a holiday anyway); for a Sunday from 2007 on, the first following day that is
// no named holiday.
bool isSubstitute(long today) {
    // Walks back through an unbroken run of named holidays until it meets a Sunday; an unnamed day
    // ends the search. Seven days always include a Sunday, so no longer walk is needed. For
    // 2009-05-06 it passes the 5th and 4th and reaches Sunday the 3rd, which makes the 6th a
    // substitute. The caller must already have ruled out that today is itself a named holiday.
    for (long day = today - 1; day >= today - 7; --day) {
        if (namedHoliday(day) == None) return false;
        if (!isSunday(day)) continue;
        const CivilDate s = DateOfDayNumber(day);
        const long long k = key(s.year, s.month, s.day);
        if (k < key(1973, 4, 12)) return false;
        // The Sunday's own date decides which rule applies, not today's.
        return k >= key(2007, 1, 1) || day == today - 1;
    }
    return false;
}

// 国民の休日: from 1985-12-27 a day between two named holidays; until 2006 not on a Sunday.
bool isBetweenHolidays(long today, long long k, bool sunday) {
    if (k < key(1985, 12, 27)) return false;
    if (sunday && k < key(2007, 1, 1)) return false;
    // 2019-04-30 qualifies, with 29 April before it and 1 May after it, both named.
    return namedHoliday(today - 1) != None && namedHoliday(today + 1) != None;
}

// day = floor(base + 0.242194 (y - 1980) - trunc((y - offsetYear) / 4)), in millionths so that no
// rounding of floating point can move a boundary.
int equinox(int year, long base1900, long base1980, long base2100) {
    long base;
    int offsetYear;
    if (year >= 1900 && year <= 1979) {
        base = base1900;
        // The division below truncates toward zero, and these years make its dividend negative.
        // Counting from 1983 rather than 1980 makes the result round down: 1979 gives -4 / 4 = -1,
        // where 1980 as the offset would give 0.
        offsetYear = 1983;
    } else if (year >= 1980 && year <= 2099) {
        base = base1980;
        offsetYear = 1980;
    } else if (year >= 2100 && year <= 2150) {
        base = base2100;
        offsetYear = 1980;
    } else {
        return 0;
    }
    // Vernal equinox of 2024: 20843100 + 242194 * 44 - 1000000 * 11 = 20499636, so the 20th.
    const long v = base + 242194L * (year - 1980) - 1000000L * ((year - offsetYear) / 4);
    return static_cast<int>(v / 1000000L);
}

}  // namespace

// The bases for 2100 onward are about one day larger, since 2100 is no leap year although the
// division by 4 counts it as one.
int VernalEquinoxDay(int year) { return equinox(year, 20835700, 20843100, 21851000); }
int AutumnalEquinoxDay(int year) { return equinox(year, 23258800, 23248800, 24248800); }

const std::string& HolidayName(int year, int month, int day) {
    // Rejects impossible dates before they reach the day-number arithmetic. Every return refers to
    // a static text, so the reference stays valid after the call.
    if (!IsValidDate(year, month, day)) return text(None);
    const Name named = namedHoliday(year, month, day);
    if (named != None) return text(named);
    const long long k = key(year, month, day);
    // Neither remaining rule reaches back before this date, so the day-number work is skipped.
    if (k < key(1973, 4, 12)) return text(None);
    const long today = DayNumber(year, month, day);
    // Must come before the between-holidays test, as a day can meet both: 1998-05-04 follows a
    // Sunday holiday and lies between the 3rd and the 5th, and gets the substitute's name.
    if (isSubstitute(today)) return text(FurikaeKyujitsu);
    if (isBetweenHolidays(today, k, isSunday(today))) return text(KokuminNoKyujitsu);
    return text(None);
}

bool IsHoliday(int year, int month, int day) { return !HolidayName(year, month, day).empty(); }

std::string CalendarHeading(int year) {
    // The era of 1 January serves for the whole year, so 2019 is headed with Heisei 31 although
    // Reiwa begins in May.
    const EraYear e = EraOf(year, 1, 1);
    return EraName(e.era) + std::to_string(e.year) + " / " + std::to_string(year);
}

}  // namespace core

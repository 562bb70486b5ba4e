/*
 * Builds written dates from separate pieces and does the calendar arithmetic. DateText joins the
 * year, month, day and weekday pieces; an unknown kind or style yields an empty piece, so leaving
 * one out needs no special case. TimeStamp feeds it from the settings and the clock. DayNumber and
 * DateOfDayNumber convert between a date and a running day count, which makes the distance between
 * two dates a plain subtraction.
 */
#include "core/dates.h"

#include <array>

#include "core/era.h"
#include "core/program.h"
#include "sjis/sjis.h"

namespace core {
namespace {

struct Units {
    std::string nen = sjis::lit("年");
    std::string gatsu = sjis::lit("月");
    std::string nichi = sjis::lit("日");
    std::array<std::string, 7> kanjiWeekdays = {sjis::lit("(日)"), sjis::lit("(月)"), sjis::lit("(火)"),
                                                sjis::lit("(水)"), sjis::lit("(木)"), sjis::lit("(金)"),
                                                sjis::lit("(土)")};
};

const Units& units() {
    static const Units u;
    return u;
}

}  // namespace

std::string YearText(int kind, int style, std::string_view sep, int year, int month, int day) {
    if (style != 1 && style != 2) return {};
    std::string text;
    switch (kind) {
        case 1: {
            const EraYear e = EraOf(year, month, day);
            text = (style == 1 ? EraName(e.era) : EraLetter(e.era)) + std::to_string(e.year);
            break;
        }
        case 2:
            text = std::to_string(year);
            break;
        case 3: {
            const std::string digits = std::to_string(year);
            // Takes the third and fourth digits: 2005 gives "05". A year below 100 has none, and
            // only the unit or separator is written.
            if (digits.size() > 2) text = digits.substr(2, 2);
            break;
        }
        default:
            // Returns before the unit is added, so a date without a year does not begin with a
            // stray separator.
            return {};
    }
    if (style == 1)
        text += units().nen;
    else
        text += sep;
    return text;
}

std::string MonthText(int style, std::string_view sep, int month) {
    if (style == 1) return std::to_string(month) + units().gatsu;
    if (style == 2) return std::to_string(month).append(sep);
    return {};
}

std::string DayText(int style, int day) {
    if (style == 1) return std::to_string(day) + units().nichi;
    if (style == 2) return std::to_string(day);
    return {};
}

std::string WeekdayText(int kind, int weekday) {
    // The leading blank sets the weekday off from the day number; the kanji forms have brackets
    // instead.
    static constexpr std::array<const char*, 7> capitals = {" SUN", " MON", " TUE", " WED", " THU", " FRI", " SAT"};
    static constexpr std::array<const char*, 7> abbreviations = {" Sun", " Mon", " Tue", " Wed",
                                                                 " Thu", " Fri", " Sat"};
    if (weekday < 1 || weekday > 7) return {};
    const auto i = static_cast<std::size_t>(weekday - 1);
    switch (kind) {
        case 1:
            return units().kanjiWeekdays[i];
        case 2:
            return capitals[i];
        case 3:
            return abbreviations[i];
        default:
            return {};
    }
}

std::string DateText(int kind, int style, int weekdayKind, std::string_view sep, int year, int month, int day,
                     int weekday) {
    return YearText(kind, style, sep, year, month, day) + MonthText(style, sep, month) + DayText(style, day) +
           WeekdayText(weekdayKind, weekday);
}

std::string ShortDateText(int year, int month, int day) {
    return std::to_string(year) + '/' + std::to_string(month) + '/' + std::to_string(day);
}

std::string ShortTimeText(int hour, int minute) {
    std::string t = std::to_string(hour) + ':';
    if (minute < 10) t += '0';
    return t + std::to_string(minute);
}

std::string TimeStamp(const Program& program) {
    const DefaultSettings& d = program.settings.Default;
    const int kind = d.D_Nen == 4 ? 2 : d.D_Nen;
    const int weekdayKind = d.D_You == 1 ? 2 : d.D_You;
    // Read once, so the date and the time belong to the same moment even around midnight.
    const core::DateTime now = program.services.clock->now();
    return DateText(kind, 2, weekdayKind, d.D_Sep, now.year, now.month, now.day, now.weekday) + ' ' +
           ShortTimeText(now.hour, now.minute);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return days[static_cast<std::size_t>(month - 1)];
}

// DaysInMonth gives 0 for a month outside 1..12, and no day passes both tests then.
bool IsValidDate(int year, int month, int day) { return day >= 1 && day <= DaysInMonth(year, month); }

long DayNumber(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    const long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
    // Rounds down for negative years, where plain division would round towards zero: y = -1 gives
    // era -1 and yoe 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (month + 9) % 12;
    // With March as 0, (153 * mp + 2) / 5 is the number of days before the month: April gives 155
    // / 5 = 31.
    const long doy = (153 * mp + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

CivilDate DateOfDayNumber(long z) {
    // Howard Hinnant's civil_from_days.
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, doe 146096, gives
    // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

}  // namespace core

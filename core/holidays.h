// Japanese national holidays (国民の祝日に関する法律 as amended) and the calendar's year heading.
#pragma once

#include <string>

namespace core {

// Name of the holiday on a date, Shift-JIS ("元日", "振替休日", "国民の休日" …); an empty text
// when the day is an ordinary day. Follows the law from its start on 1948-07-20: the days and
// their changes over the years, the Monday holidays, the equinox days, substitute holidays and
// the days between two holidays, and the one-off days of the imperial house.
const std::string& HolidayName(int year, int month, int day);
bool IsHoliday(int year, int month, int day);

// Day of the vernal / autumnal equinox in March / September (the usual approximation, good for
// 1900..2150); 0 outside that range.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

// Heading of the calendar for a year: the era in force on 1 January, its year, " / " and the
// Western year: "令和8 / 2026", "昭和64 / 1989".
std::string CalendarHeading(int year);

}  // namespace core

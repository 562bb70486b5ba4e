// Written dates in the user's style, the time stamp, and the calendar arithmetic the day counts
// and the calendar need. Every text is Shift-JIS.
#pragma once

#include <string>
#include <string_view>

namespace core {

class Program;

// Year kinds ("D_Nen"): 1 era year, 2 four-digit year, 3 two-digit year, 4 no year.
// Styles ("D_KanEi"): 1 kanji units, 2 separators.
// Weekday kinds ("D_You"): 1 kanji in brackets, 2 English capitals, 3 English abbreviation, 4 none.
// Weekdays: 1 = Sunday .. 7 = Saturday. Kinds outside these give an empty piece.

// The year piece. The era is the one in force on the given date, hence the whole date.
std::string YearText(int kind, int style, std::string_view sep, int year, int month, int day);
std::string MonthText(int style, std::string_view sep, int month);
std::string DayText(int style, int day);
std::string WeekdayText(int kind, int weekday);

// YearText + MonthText + DayText + WeekdayText.
std::string DateText(int kind, int style, int weekdayKind, std::string_view sep, int year, int month, int day,
                     int weekday);

// The short date format: year/month/day without leading zeros, "2026/12/25". The calendar writes
// day-count placeholders with it and the date parser reads it back.
std::string ShortDateText(int year, int month, int day);

// The short time format: 24-hour clock, hour without leading zero, "9:05", "15:07".
std::string ShortTimeText(int hour, int minute);

// The current date and time with separators, always a year and never a kanji weekday:
// "H7/5/3 WED 15:07" with the default settings on 3 May 1995 at 15:07.
std::string TimeStamp(const Program& program);

// Proleptic Gregorian calendar.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
bool IsValidDate(int year, int month, int day);
// Days since 1970-01-01 (negative before), and the date of such a day.
long DayNumber(int year, int month, int day);
struct CivilDate {
    int year, month, day;
};
CivilDate DateOfDayNumber(long dayNumber);

}  // namespace core

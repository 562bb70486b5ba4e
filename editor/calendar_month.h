// The month the editor's calendar shows: the 42 day cells with their captions and colours, the
// two headings, and the steps from month to month. No widget: the calendar panel paints this.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/clock.h"

namespace editor {

inline constexpr int kCalendarRows = 6;
inline constexpr int kCalendarColumns = 7;  // Sunday first
inline constexpr int kCalendarCells = kCalendarRows * kCalendarColumns;

// Colours of the calendar (blue * 65536 + green * 256 + red).
inline constexpr std::uint32_t kWeekdayColor = 0x000000;
inline constexpr std::uint32_t kSundayColor = 0x0000FF;    // red, also holidays
inline constexpr std::uint32_t kSaturdayColor = 0xFF0000;  // blue
inline constexpr std::uint32_t kTodayColor = 0x00FF00;     // bright green
inline constexpr std::uint32_t kHeadingColor = 0x008000;   // green
inline constexpr std::uint32_t kCellBackColor = 0xE0FFFF;  // light yellow

struct YearMonth {
    int year = 0;
    int month = 1;  // 1..12
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// One month earlier (-1) or later (+1), across the turn of the year.
YearMonth StepMonth(YearMonth ym, int step);

struct DayCell {
    int day = 0;          // 0: the cell holds no day of the month
    std::string caption;  // Shift-JIS: the day without leading zero, or "･" for an empty cell
    std::uint32_t color = kWeekdayColor;
    std::string holiday;  // Shift-JIS name of the holiday on that day, empty on other days
    // What a screen reader says of the cell, Shift-JIS: "1月11日 月曜日 成人の日", today with
    // " 今日" at the end; empty for an empty cell.
    std::string spoken;
};

struct CalendarMonth {
    YearMonth shown;
    std::string monthHeading;  // "5"
    std::string yearHeading;   // the era of 1 January and the Western year: "平成31 / 2019"
    std::string spokenMonth;   // the month as a reader says it, Shift-JIS: "2019年5月"
    std::array<DayCell, kCalendarCells> cells;
};

// The weekday of a column (0 Sunday .. 6 Saturday) as a reader says it, Shift-JIS: "月曜日".
const std::string& SpokenWeekday(int column);

// Cell i is row i / 7, column i % 7. Sundays and holidays of the national holiday law are red,
// Saturdays blue, every other day and the empty cells black; today's date is bright green
// whatever else it is.
CalendarMonth DrawMonth(YearMonth ym, const core::DateTime& today);

}  // namespace editor

/*
 * Computes a calendar page as plain data. DrawMonth finds the month's length and first weekday,
 * then walks the 42 cells once, giving each day its caption, colour, holiday and spoken text;
 * StepMonth supplies the neighbouring month.
 */
#include "editor/calendar_month.h"

#include "core/dates.h"
#include "core/holidays.h"
#include "sjis/sjis.h"

namespace editor {

YearMonth StepMonth(YearMonth ym, int step) {
    // Months counted from year 0 so that any step crosses any number of year ends.
    const long total = static_cast<long>(ym.year) * 12 + (ym.month - 1) + step;
    // Integer division truncates toward zero, so a negative total is shifted to round down, which
    // keeps the month in 1..12: a total of -1 gives year -1, month 12.
    const long year = total >= 0 ? total / 12 : (total - 11) / 12;
    return {static_cast<int>(year), static_cast<int>(total - year * 12) + 1};
}

const std::string& SpokenWeekday(int column) {
    static const std::array<std::string, kCalendarColumns> kWeekdays = {
        sjis::lit("日曜日"), sjis::lit("月曜日"), sjis::lit("火曜日"), sjis::lit("水曜日"),
        sjis::lit("木曜日"), sjis::lit("金曜日"), sjis::lit("土曜日"),
    };
    // The added 7 lifts a negative remainder, so column -1 reads as 6, Saturday.
    return kWeekdays[static_cast<std::size_t>(column % kCalendarColumns + kCalendarColumns) % kCalendarColumns];
}

CalendarMonth DrawMonth(YearMonth ym, const core::DateTime& today) {
    static const std::string kEmptyCaption = sjis::lit("･");
    static const std::array<std::string, 32> kDayCaptions = [] {
        std::array<std::string, 32> a;
        for (int d = 0; d < 32; ++d) a[static_cast<std::size_t>(d)] = std::to_string(d);
        return a;
    }();

    static const std::string kYear = sjis::lit("年"), kMonth = sjis::lit("月"), kDay = sjis::lit("日"),
                             kToday = sjis::lit(" 今日");

    CalendarMonth m;
    m.shown = ym;
    m.monthHeading = std::to_string(ym.month);
    m.yearHeading = core::CalendarHeading(ym.year);
    m.spokenMonth = std::to_string(ym.year) + kYear + m.monthHeading + kMonth;
    const int days = core::DaysInMonth(ym.year, ym.month);
    // A month starting on Wednesday has weekday 4, so first is 3 and cells 0 to 2 stay empty. When
    // days is 0, every cell stays empty.
    const int first = days > 0 ? core::weekdayOf(ym.year, ym.month, 1) - 1 : 0;  // 0 = Sunday
    const bool todayInMonth = today.year == ym.year && today.month == ym.month;
    int d = 1;
    for (int i = 0; i < kCalendarCells; ++i) {
        DayCell& cell = m.cells[static_cast<std::size_t>(i)];
        if (i < first || d > days) {
            cell.caption = kEmptyCaption;
            continue;
        }
        const int column = i % kCalendarColumns;
        cell.day = d;
        cell.caption = kDayCaptions[static_cast<std::size_t>(d)];
        cell.holiday = core::HolidayName(ym.year, ym.month, d);
        cell.color = column == 0 ? kSundayColor : column == kCalendarColumns - 1 ? kSaturdayColor : kWeekdayColor;
        // Later assignments win: a holiday on a Saturday turns from blue to red, and today's green
        // below replaces either, while the spoken text keeps the holiday's name.
        if (!cell.holiday.empty()) cell.color = kSundayColor;
        cell.spoken = m.monthHeading + kMonth + cell.caption + kDay + ' ' + SpokenWeekday(column);
        if (!cell.holiday.empty()) cell.spoken += ' ' + cell.holiday;
        if (todayInMonth && today.day == d) {
            cell.color = kTodayColor;
            cell.spoken += kToday;
        }
        ++d;
    }
    return m;
}

}  // namespace editor

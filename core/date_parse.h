// The date parser of the day-count placeholders: reads back what the calendar writes
// ("2026/12/25") and what a Japanese user types between braces.
#pragma once

#include <optional>
#include <string_view>

namespace core {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Accepted, with blanks around the parts allowed and digits, "/", "-", "." and the era letters
// also full-width:
//   2026/12/25  2026-12-25  2026.12.25        (four-digit year, one separator kind)
//   12/25  12月25日                           (month and day of `currentYear`; not "1.5" or "1-2",
//                                             which are more often numbers than dates)
//   2026年12月25日
//   令和8年12月25日  平成元年1月8日  R8/12/25  H31/4/30  (also 昭和 大正 明治, S T M; a letter may
//   be followed by the kanji form and an era name by separators)
// Nothing for anything else, for a day that does not exist (2/30, month 13) and for an era year
// before the era began (R1/4/30). An era year past the era's end is read on (平成32年 = 2020), as
// people keep writing the old era for a while.
std::optional<CalendarDate> ParseDate(std::string_view sjisText, int currentYear);

}  // namespace core

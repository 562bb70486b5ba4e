// The rules of the memo editor that need no window: what a change of the memo text enables, what
// the font-size box accepts, what a swatch click writes, and the texts that the time stamp and a
// day of the calendar insert. Every text is Shift-JIS.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/calendar_month.h"

namespace core {
class Program;
}

namespace editor {

// The memo text's limit in bytes: the width of the record's text field.
inline constexpr int kMemoTextLimit = 200;

enum class TextState {
    Empty,    // OK and "Continue" disabled
    Filled,   // both enabled
    TooLong,  // over the limit: the message, then the text cut to the limit
};
TextState TextChangeRule(int byteLength);

// The size the font-size box gives: the number at the start of its text, rounded to an integer
// (halves to the even neighbour); outside 1..99, or no number at all, the default size, which the
// box then shows instead of what was typed.
struct FontSizeEntry {
    int size;
    bool replaced;  // the box's text becomes `size`
};
FontSizeEntry FontSizeRule(std::string_view boxText, int defaultSize);

// Rounds to an integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
int RoundHalfEven(double value);

// The text a swatch click writes into an empty memo when the title option is on: what follows the
// first half-width colon of the swatch's name. Nothing when the option is off, the memo is not
// empty or the name has no colon.
std::optional<std::string> SwatchTitle(std::int16_t titleOption, bool memoEmpty, std::string_view swatchName);

// What the time stamp inserts: the stamp and a line break when the memo is empty, otherwise the
// stamp on a line of its own.
std::string TimeStampInsertion(const core::Program& program, bool memoEmpty);

// The three insertion modes of the calendar, in the order of its option buttons.
enum class DateInsertion {
    DateOnly = 0,     // the written date
    DaysOnly = 1,     // the day-count placeholder "{2026/12/25}"
    DateAndDays = 2,  // both, a blank between
};

// The day-count placeholder of a date, which the memo windows show as the days left or passed.
std::string DayCountPlaceholder(int year, int month, int day);

// What clicking cell `cell` of the shown month inserts; nothing for a cell without a day.
std::optional<std::string> DayClickText(const core::Program& program, const CalendarMonth& month, int cell,
                                        DateInsertion mode);

}  // namespace editor

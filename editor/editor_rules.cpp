/*
 * Decides what the editor does with its input, as functions that take values and return a result
 * without touching a widget. The window calls them from its handlers and applies what they return;
 * an empty optional means there is nothing to insert.
 */
#include "editor/editor_rules.h"

#include <cmath>
#include <cstdlib>

#include "core/dates.h"
#include "core/program.h"
#include "sjis/sjis.h"

namespace editor {
namespace {

// The number a text starts with, as the box reads it: blanks skipped, a sign, digits and one
// decimal point; 0 when the text starts with anything else.
double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    // A sign or a point alone is no number. "12.5pt" gives 12.5 and "1.2.3" gives 1.2, as a second
    // point ends the number.
    if (!digits) return 0;
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace

TextState TextChangeRule(int byteLength) {
    if (byteLength > kMemoTextLimit) return TextState::TooLong;
    return byteLength == 0 ? TextState::Empty : TextState::Filled;
}

int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    double r = floor;
    // 13.5 has floor 13, which is odd, so it goes up to 14; 12.5 stays at 12. The test is for
    // non-zero because fmod of a negative odd number is -1.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0)) r = floor + 1;
    return static_cast<int>(r);
}

FontSizeEntry FontSizeRule(std::string_view boxText, int defaultSize) {
    const double n = leadingNumber(boxText);
    // Compared before the conversion, so that "1e400" or a long row of digits cannot overflow.
    if (!(n >= 0.5 && n <= 99.5)) return {defaultSize, true};
    const int size = RoundHalfEven(n);
    // The ends of the range above can still round out of it: 0.5 gives 0 and 99.5 gives 100, and
    // both fall back to the default.
    if (size < 1 || size > 99) return {defaultSize, true};
    return {size, false};
}

std::optional<std::string> SwatchTitle(std::int16_t titleOption, bool memoEmpty, std::string_view swatchName) {
    if (titleOption == 0 || !memoEmpty) return std::nullopt;
    const std::size_t colon = sjis::findChar(swatchName, ':');
    if (colon == std::string_view::npos) return std::nullopt;
    // A colon at the very end gives an empty title, not an empty optional.
    return std::string(swatchName.substr(colon + 1));
}

std::string TimeStampInsertion(const core::Program& program, bool memoEmpty) {
    const std::string stamp = core::TimeStamp(program);
    return memoEmpty ? stamp + "\r\n" : "\r\n" + stamp + "\r\n";
}

std::string DayCountPlaceholder(int year, int month, int day) {
    return "{" + core::ShortDateText(year, month, day) + "}";
}

std::optional<std::string> DayClickText(const core::Program& program, const CalendarMonth& month, int cell,
                                        DateInsertion mode) {
    // Checked before the array is indexed, so an index outside the grid inserts nothing.
    if (cell < 0 || cell >= kCalendarCells) return std::nullopt;
    const int day = month.cells[static_cast<std::size_t>(cell)].day;
    if (day == 0) return std::nullopt;
    // 1 is Sunday, the numbering that weekdayOf uses; it follows from the column because DrawMonth
    // puts Sundays in column 0.
    const int weekday = cell % kCalendarColumns + 1;
    const int y = month.shown.year, m = month.shown.month;
    const core::DefaultSettings& s = program.settings.Default;
    const std::string written = core::DateText(s.D_Nen, s.D_KanEi, s.D_You, s.D_Sep, y, m, day, weekday);
    switch (mode) {
        case DateInsertion::DateOnly:
            return written;
        case DateInsertion::DaysOnly:
            return DayCountPlaceholder(y, m, day);
        case DateInsertion::DateAndDays:
            return written + " " + DayCountPlaceholder(y, m, day);
    }
    return std::nullopt;
}

}  // namespace editor

/*
 * Builds the option captions by running the program's own date formatting on today's date, once
 * for each style offered.
 */
#include "settings/date_captions.h"

#include "core/dates.h"

namespace settings {

std::array<std::string, 3> YearOptionCaptions(int style, const core::DateTime& today) {
    std::array<std::string, 3> captions;
    // Kinds count from 1 and array slots from 0, so kind 3 lands in captions[2].
    for (int k = 1; k <= 3; ++k)
        captions[static_cast<std::size_t>(k - 1)] = core::YearText(k, style, "", today.year, today.month, today.day);
    return captions;
}

std::array<std::string, 3> WeekdayOptionCaptions(const core::DateTime& today) {
    // Drops the first character unseen, " WED" becoming "WED"; substr(1) on an empty string would
    // throw, hence the test.
    auto withoutBlank = [](std::string s) { return s.empty() ? s : s.substr(1); };
    return {core::WeekdayText(1, today.weekday), withoutBlank(core::WeekdayText(2, today.weekday)),
            withoutBlank(core::WeekdayText(3, today.weekday))};
}

std::array<std::string, 2> StyleOptionCaptions(int yearKind, int weekdayKind, std::string_view separator,
                                               const core::DateTime& today) {
    return {core::DateText(yearKind, 1, weekdayKind, "", today.year, today.month, today.day, today.weekday),
            core::DateText(yearKind, 2, weekdayKind, separator, today.year, today.month, today.day, today.weekday)};
}

}  // namespace settings

// The run-time captions of the date-style options of the display settings: today's date written
// in every style the options offer.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/clock.h"

namespace settings {

// OptNen(1) .. (3): this year as year kinds 1 to 3 in the date style `style`, without a
// separator ("令和8年", "2026年", "26年"; or "R8", "2026", "26").
std::array<std::string, 3> YearOptionCaptions(int style, const core::DateTime& today);

// OptYou(1) .. (3): today's weekday in kanji with brackets, and in English capitals and
// abbreviation without their leading blank ("(水)", "WED", "Wed").
std::array<std::string, 3> WeekdayOptionCaptions(const core::DateTime& today);

// OptKanEi(1), (2): today written with the chosen year and weekday kinds, once in kanji units
// and once with the separator ("平成7年5月3日(水)", "H7/5/3(水)").
std::array<std::string, 2> StyleOptionCaptions(int yearKind, int weekdayKind, std::string_view separator,
                                               const core::DateTime& today);

}  // namespace settings

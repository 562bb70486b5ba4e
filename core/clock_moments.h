// When a clock text can next read differently, and the moments the bar's timer wakes at. All
// moments are local wall-clock times, as the clock seam gives them.
#pragma once

#include <cstdint>

#include "core/clock.h"

namespace core {

// The finest part of the date and time a text was made from, finest first. A text made from the
// minute reads the same until the next minute starts; one made from nothing of the clock never
// changes by itself.
enum class ClockUnit { Second, Minute, Hour, HalfDay, Day, Never };

constexpr ClockUnit Finer(ClockUnit a, ClockUnit b) { return a < b ? a : b; }

// Local time as milliseconds since 1970-01-01 00:00, every day 86,400 seconds long (what the
// wall clock shows, not an instant: no time zone is involved), and back. The weekday is derived.
std::int64_t LocalMilliseconds(const DateTime& t);
DateTime LocalDateTime(std::int64_t ms);

// The first moment after `now` at which a unit starts: the next whole second, minute or hour, noon
// or midnight, midnight. Never counts as Day: a day change is due at midnight whatever the text.
DateTime NextStartOf(ClockUnit unit, const DateTime& now);

// The first mark after `now` of a grid of `intervalMs` laid from midnight (the interval divides
// the day, as 400 ms does).
DateTime NextMark(const DateTime& now, int intervalMs);

}  // namespace core

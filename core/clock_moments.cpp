/*
 * Finds the next moment at which a clock unit or a regular interval starts. A date and time is
 * turned into milliseconds counted from 1970-01-01 00:00 on the local wall clock, rounded up to a
 * multiple there, and turned back. No time zone enters the arithmetic, so each day has exactly 24
 * hours here.
 */
#include "core/clock_moments.h"

#include "core/dates.h"

namespace core {
namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

std::int64_t unitLength(ClockUnit unit) {
    switch (unit) {
        case ClockUnit::Second:
            return kSecond;
        case ClockUnit::Minute:
            return kMinute;
        case ClockUnit::Hour:
            return kHour;
        case ClockUnit::HalfDay:
            return kDay / 2;
        case ClockUnit::Day:
        case ClockUnit::Never:
            break;
    }
    // Never has no start of its own and is given the length of a day.
    return kDay;
}

// Rounds down for negative values too.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The next multiple of `step` after `ms`; every unit divides the day, so multiples counted from
// 1970-01-01 00:00 fall on the unit's starts.
std::int64_t nextMultiple(std::int64_t ms, std::int64_t step) { return (floorDiv(ms, step) + 1) * step; }

}  // namespace

std::int64_t LocalMilliseconds(const DateTime& t) {
    const std::int64_t day = DayNumber(t.year, t.month, t.day);
    return day * kDay + t.hour * kHour + t.minute * kMinute + t.second * kSecond + t.millisecond;
}

DateTime LocalDateTime(std::int64_t ms) {
    const std::int64_t day = floorDiv(ms, kDay);
    // Rounding the day down keeps the rest within 0 and one day: -1 ms is day -1 with 86399999 ms
    // left, the last millisecond of 1969-12-31.
    std::int64_t rest = ms - day * kDay;
    const CivilDate date = DateOfDayNumber(static_cast<long>(day));
    DateTime t;
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
    t.hour = static_cast<int>(rest / kHour);
    rest %= kHour;
    t.minute = static_cast<int>(rest / kMinute);
    rest %= kMinute;
    t.second = static_cast<int>(rest / kSecond);
    t.millisecond = static_cast<int>(rest % kSecond);
    t.weekday = weekdayOf(t.year, t.month, t.day);
    return t;
}

// The result is strictly later than now, even when now is itself a start. For HalfDay, 13:30 and
// 12:00 both give 00:00 of the next day.
DateTime NextStartOf(ClockUnit unit, const DateTime& now) {
    return LocalDateTime(nextMultiple(LocalMilliseconds(now), unitLength(unit)));
}

// intervalMs must not be 0, as it is a divisor. Marks are counted from 1970, not from now, so
// calls within one interval agree on the next mark.
DateTime NextMark(const DateTime& now, int intervalMs) {
    return LocalDateTime(nextMultiple(LocalMilliseconds(now), intervalMs));
}

}  // namespace core

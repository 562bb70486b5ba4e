// The moments the bar's timer wakes at: the next start of a unit of the clock and the next mark of
// the request grid, on local time counted in milliseconds.
#include <gtest/gtest.h>

#include "core/clock_moments.h"
#include "tests/support/fixed_services.h"

namespace {

using core::ClockUnit;
using fusen_test::FixedClock;

// Puts date, time, milliseconds and weekday in one line, so a single string comparison covers them
// together and a failure prints both moments readably.
std::string text(const core::DateTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d w%d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond, t.weekday);
    return buf;
}

TEST(ClockMoments, NextStartOfEachUnit) {
    struct Case {
        ClockUnit unit;
        core::DateTime now;
        core::DateTime next;
    };
    // The result lies strictly after now and carries into larger units: 23:59:59.999 on 31
    // December 1995 gives 1 January 1996. The last row lies before 1970, where a count from that
    // year is negative: -500 ms must go up to 0, while dividing with truncation towards zero and
    // adding a unit would give 1000.
    const Case cases[] = {
        {ClockUnit::Second, FixedClock::at(1995, 5, 3, 15, 7, 9, 250), FixedClock::at(1995, 5, 3, 15, 7, 10)},
        // On the boundary itself the next one is a whole unit away.
        {ClockUnit::Second, FixedClock::at(1995, 5, 3, 15, 7, 9), FixedClock::at(1995, 5, 3, 15, 7, 10)},
        {ClockUnit::Minute, FixedClock::at(1995, 5, 3, 15, 7, 59, 999), FixedClock::at(1995, 5, 3, 15, 8)},
        {ClockUnit::Hour, FixedClock::at(1995, 5, 3, 15, 0), FixedClock::at(1995, 5, 3, 16, 0)},
        {ClockUnit::HalfDay, FixedClock::at(1995, 5, 3, 9, 30), FixedClock::at(1995, 5, 3, 12, 0)},
        {ClockUnit::HalfDay, FixedClock::at(1995, 5, 3, 12, 0), FixedClock::at(1995, 5, 4, 0, 0)},
        {ClockUnit::Day, FixedClock::at(1995, 12, 31, 23, 59, 59, 999), FixedClock::at(1996, 1, 1)},
        {ClockUnit::Day, FixedClock::at(1996, 2, 28, 8, 0), FixedClock::at(1996, 2, 29)},
        {ClockUnit::Never, FixedClock::at(1900, 2, 28, 8, 0), FixedClock::at(1900, 3, 1)},  // no 29 February
        {ClockUnit::Second, FixedClock::at(1969, 12, 31, 23, 59, 59, 500), FixedClock::at(1970, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.now));
        EXPECT_EQ(text(core::NextStartOf(c.unit, c.now)), text(c.next));
    }
}

TEST(ClockMoments, RequestMarksEvery400MillisecondsFromMidnight) {
    struct Case {
        core::DateTime now, mark;
    };
    // Marks count from local midnight. At 15:07:09.000, 54,429,000 ms have passed, or 136072.5
    // steps of 400, so the next mark is step 136073 at 54,429,200 ms, which is 9.200. A day holds
    // exactly 216,000 steps, so 23:59:59.700 leads to midnight.
    const Case cases[] = {
        {FixedClock::at(1995, 5, 3, 15, 7, 10, 0), FixedClock::at(1995, 5, 3, 15, 7, 10, 400)},  // on a mark
        {FixedClock::at(1995, 5, 3, 15, 7, 10, 399), FixedClock::at(1995, 5, 3, 15, 7, 10, 400)},
        {FixedClock::at(1995, 5, 3, 15, 7, 9, 0), FixedClock::at(1995, 5, 3, 15, 7, 9, 200)},  // odd seconds
        {FixedClock::at(1995, 5, 3, 23, 59, 59, 700), FixedClock::at(1995, 5, 4)},
    };
    for (const auto& c : cases) EXPECT_EQ(text(core::NextMark(c.now, 400)), text(c.mark));
}

TEST(ClockMoments, LocalMillisecondsRoundTrip) {
    for (const core::DateTime& t :
         {FixedClock::at(1995, 5, 3, 15, 7, 9, 123), FixedClock::at(2000, 2, 29, 23, 59, 59, 999),
          FixedClock::at(1969, 7, 20, 20, 17, 40, 1), FixedClock::at(1970, 1, 1)})
        EXPECT_EQ(text(core::LocalDateTime(core::LocalMilliseconds(t))), text(t));
    // Pins the zero point and the scale, which a round trip alone cannot: one day is 86,400,000 ms
    // and 1.005 s adds 1005.
    EXPECT_EQ(core::LocalMilliseconds(FixedClock::at(1970, 1, 2, 0, 0, 1, 5)), 86'401'005);
}

}  // namespace

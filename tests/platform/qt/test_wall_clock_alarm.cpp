// The alarm on the real-time clock: it rings at the wall-clock moment, once, and not after being
// replaced or cancelled; and the instants of local times around the changes of summer time.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/clock_moments.h"
#include "platform/os/system_clock.h"
#include "platform/qt/wall_clock_alarm.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

using Ring = core::AlarmClock::Ring;

class WallClockAlarmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
    WallClockAlarmTest() {
        alarm.setHandler([this](Ring r) {
            rings.push_back(r);
            rangAt.push_back(core::LocalMilliseconds(clock.now()));
        });
    }
    std::int64_t nowMs() const { return core::LocalMilliseconds(clock.now()); }
    // Runs the event loop for `ms` milliseconds of the monotonic clock.
    void runFor(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    platform::SystemClock clock;
    platform::WallClockAlarm alarm;
    std::vector<Ring> rings;
    std::vector<std::int64_t> rangAt;
};

TEST_F(WallClockAlarmTest, RingsOnceWhenTheWallClockGetsThere) {
    const std::int64_t at = nowMs() + 150;
    alarm.ringAt(core::LocalDateTime(at));
    runFor(600);
    ASSERT_EQ(rings, std::vector<Ring>{Ring::Due});
    EXPECT_GE(rangAt[0], at);
}

TEST_F(WallClockAlarmTest, ASecondAlarmReplacesTheFirstAndCancelSilencesIt) {
    const std::int64_t first = nowMs() + 100, second = nowMs() + 300;
    alarm.ringAt(core::LocalDateTime(first));
    alarm.ringAt(core::LocalDateTime(second));
    runFor(700);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_GE(rangAt[0], second);

    alarm.ringAt(core::LocalDateTime(nowMs() + 100));
    alarm.cancel();
    runFor(400);
    EXPECT_EQ(rings.size(), 1u);
}

// Where the time zone has summer time: a skipped time rings when the clock passes it, a repeated
// time rings at its next showing (never at one already gone, which would ring over and over).
class SummerTime : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) saved_ = tz;
        hadTz_ = tz != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool hadTz_ = false;
};

TEST_F(SummerTime, InstantsOfLocalTimes) {
    using fusen_test::FixedClock;
    struct Case {
        const char* what;
        core::DateTime local;
        std::time_t notBefore;
        std::time_t instant;
    };
    const std::time_t firstHalfPastTwo = 1729989000;  // 2024-10-27 00:30 UTC, 02:30 summer time
    const Case cases[] = {
        {"summer", FixedClock::at(2024, 6, 1, 12, 0, 0, 250), 0, 1717236000},
        {"winter", FixedClock::at(2024, 1, 15, 0, 0), 0, 1705273200},
        {"skipped", FixedClock::at(2024, 3, 31, 2, 30), 0, 1711848600},  // 01:30 UTC: 02:30 read as winter time
        {"repeated, first", FixedClock::at(2024, 10, 27, 2, 30), firstHalfPastTwo - 10, firstHalfPastTwo},
        {"repeated, second", FixedClock::at(2024, 10, 27, 2, 30), firstHalfPastTwo + 60, firstHalfPastTwo + 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const timespec t = platform::InstantOfLocalTime(c.local, c.notBefore);
        EXPECT_EQ(t.tv_sec, c.instant);
        EXPECT_EQ(t.tv_nsec, c.local.millisecond * 1'000'000L);
    }
}

// The local clock steps when the offset changes: going back an hour when summer time ends, the
// alarm for the next second or minute (03:00:00, an hour away) rings at the step instead, as a
// change of the clock, after which the next wake-up is counted from 02:00:00. Going forward, the
// skipped time is reached at the step itself.
TEST_F(SummerTime, AChangeOfTheOffsetRingsWhenItHappens) {
    using fusen_test::FixedClock;
    struct Case {
        const char* what;
        core::DateTime at;
        std::time_t now;
        std::time_t rings;
        bool zoneStep;
    };
    const std::time_t backAt = 1824944400;     // 2027-10-31 01:00 UTC: 03:00 summer time becomes 02:00
    const std::time_t forwardAt = 1806195600;  // 2027-03-28 01:00 UTC: 02:00 winter time becomes 03:00
    const Case cases[] = {
        {"the next second at 02:59:59 summer time", FixedClock::at(2027, 10, 31, 3, 0, 0), backAt - 1, backAt, true},
        {"the next minute at 02:59:30 summer time", FixedClock::at(2027, 10, 31, 3, 0, 0), backAt - 30, backAt, true},
        {"midnight, from 02:00 summer time", FixedClock::at(2027, 11, 1, 0, 0, 0), backAt - 3600, backAt, true},
        {"the next second at 02:00:00 winter time", FixedClock::at(2027, 10, 31, 2, 0, 1), backAt, backAt + 1, false},
        {"a second of the repeated hour", FixedClock::at(2027, 10, 31, 2, 30, 1), backAt + 1800, backAt + 1801, false},
        {"midnight before the change", FixedClock::at(2027, 10, 31, 0, 0, 0), backAt - 3 * 3600 - 1, backAt - 3 * 3600,
         false},
        {"the skipped 02:00:00 is reached at the step", FixedClock::at(2027, 3, 28, 2, 0, 0), forwardAt - 1, forwardAt,
         false},
        {"a mark within the skipped second", FixedClock::at(2027, 3, 28, 2, 0, 0, 400), forwardAt - 1, forwardAt, true},
        {"the next second in summer", FixedClock::at(2027, 6, 1, 12, 0, 1), 1811844000, 1811844001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::AlarmDeadline d = platform::DeadlineOf(c.at, c.now);
        EXPECT_EQ(d.instant.tv_sec, c.rings);
        EXPECT_EQ(d.zoneStep, c.zoneStep);
        if (!d.zoneStep) EXPECT_EQ(d.instant.tv_nsec, c.at.millisecond * 1'000'000L);
    }
}

}  // namespace

#include "platform/os/system_clock.h"

#include <ctime>

namespace platform {

core::DateTime SystemClock::now() const {
    // clock_gettime, not time(): time() may lag the real-time clock by a scheduler tick, so a
    // wake-up at the start of a second could still read the second before.
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    core::DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.weekday = tm.tm_wday + 1;
    d.millisecond = static_cast<int>(ts.tv_nsec / 1'000'000);
    return d;
}

}  // namespace platform

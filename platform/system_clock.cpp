/*
 * Turns the system time into local calendar fields, to the whole second.
 */
#include "platform/system_clock.h"

#include <ctime>

namespace platform {

core::DateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    core::DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    // tm_wday counts from Sunday as 0, so Sunday becomes 1 and Saturday 7.
    d.weekday = tm.tm_wday + 1;
    return d;
}

}  // namespace platform

/*
 * Reads the local time into a DateTime and derives weekdays by arithmetic, both counting Sunday as
 * 1.
 */
#include "platform/clock.h"

#include <ctime>

namespace platform {

DateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.weekday = tm.tm_wday + 1;
    return d;
}

void FixedClock::set(int year, int month, int day, int hour, int minute, int second) {
    t_ = DateTime{year, month, day, hour, minute, second, weekdayOf(year, month, day)};
}

int weekdayOf(int year, int month, int day) {
    // Sakamoto's method: 0 = Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day shifts only dates from March
    // on: 2024-03-01 sums to 2518, remainder 5, returned as 6, Friday.
    if (month < 3) year -= 1;
    int w = (year + year / 4 - year / 100 + year / 400 + offsets[(month - 1) % 12] + day) % 7;
    // A negative sum leaves a negative remainder.
    if (w < 0) w += 7;
    return w + 1;
}

}  // namespace platform

// The current date and time, behind a seam so that tests can set the day.
#pragma once

namespace core {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int weekday = 5;      // 1 = Sunday .. 7 = Saturday
    int millisecond = 0;  // 0..999: the timer wakes on the boundary of a second, not somewhere in it
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// 1 = Sunday .. 7 = Saturday for a date of the proleptic Gregorian calendar.
int weekdayOf(int year, int month, int day);

}  // namespace core

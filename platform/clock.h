// The current date and time, behind a seam so that tests can set the day.
#pragma once

#include <memory>

namespace platform {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int weekday = 5;  // 1 = Sunday .. 7 = Saturday
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// Local time of the machine.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

// A clock that stands still until a test moves it.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime t) : t_(t) {}
    DateTime now() const override { return t_; }
    void set(DateTime t) { t_ = t; }
    // Sets the date and time; the weekday is derived.
    void set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

private:
    DateTime t_;
};

// 1 = Sunday .. 7 = Saturday for a date of the proleptic Gregorian calendar.
int weekdayOf(int year, int month, int day);

}  // namespace platform

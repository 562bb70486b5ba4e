// Waking the program at a moment of the wall clock, behind a seam beside the clock, so that tests
// move time on (and set the clock back and forth) themselves.
#pragma once

#include <functional>

#include "core/clock.h"

namespace core {

class AlarmClock {
public:
    enum class Ring {
        Due,       // the moment of the alarm has come
        ClockSet,  // the wall clock or the time zone changed (set, stepped, after a suspend)
    };
    using Handler = std::function<void(Ring)>;

    virtual ~AlarmClock() = default;

    // Runs on the program's thread, out of the event loop, never inside ringAt or cancel.
    virtual void setHandler(Handler handler) = 0;
    // The one alarm: it rings once when the local wall clock has reached `at` (a time that the
    // clock skips, as at the start of summer time, counts as reached when the clock passes it).
    // Until then a change of the wall clock rings it at once with ClockSet, after which it must be
    // set again. Replaces the alarm set before.
    virtual void ringAt(const DateTime& at) = 0;
    virtual void cancel() = 0;
};

}  // namespace core

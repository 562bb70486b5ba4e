// The bar's timer Timer1. It wakes only when something is due: when the clock label's text can
// next change (the next second, minute, hour, noon or midnight, after what the label was made
// from), at midnight for the day change, and at the next 400 ms mark once the program has asked for
// a tick (a save, a restyle, a redraw, a day change that a dialog held back). Each wake runs one
// tick, which serves everything due, so the requests of one interval share it. The wall clock
// wakes it, and a clock that was set, stepped or resumed after a suspend wakes it at once.
#pragma once

#include <QMetaObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/alarm_clock.h"
#include "core/clock.h"
#include "core/clock_moments.h"

namespace controlbar {

class BarTimer {
public:
    static constexpr int kInterval = 400;  // ms: the longest a request waits for its tick

    // Why the timer woke.
    enum class Wake {
        Clock,     // the clock label's text changes now (or the day, at midnight)
        Request,   // only for a request
        ClockSet,  // the wall clock was set, stepped or resumed from a suspend, or the zone changed
    };

    struct Hooks {
        std::function<void(Wake)> tick;              // one tick of the bar
        std::function<bool()> tickWanted;            // a request waits for the next tick
        std::function<core::ClockUnit()> labelUnit;  // what the clock label was made from
    };

    BarTimer(core::Clock& clock, core::AlarmClock& alarm, Hooks hooks);
    ~BarTimer();
    BarTimer(const BarTimer&) = delete;
    BarTimer& operator=(const BarTimer&) = delete;

    void start();
    void stop();
    bool isActive() const { return active_; }
    int interval() const { return kInterval; }

    // The end of a pass of the event loop: a request set during it gets its tick at the next mark.
    // (The event loop calls it; a test calls it in the event loop's place.)
    void afterLoopPass();

private:
    void ring(core::AlarmClock::Ring reason);
    void schedule();

    core::Clock& clock_;
    core::AlarmClock& alarm_;
    Hooks hooks_;
    // The end of every pass of the thread's event loop, just before it may sleep, in nested loops
    // too (modal dialogs, message boxes, popup menus): whatever the program set while handling an
    // event is seen before it sleeps, without the code that set it doing anything. It comes only
    // while the thread is awake anyway, so it never wakes the program by itself.
    QMetaObject::Connection loopWatch_;
    bool active_ = false;
    bool armed_ = false;           // the alarm is set for wakeAt_
    bool servesRequests_ = false;  // wakeAt_ comes no later than the next mark: requests wait for it
    std::int64_t wakeAt_ = 0;      // local milliseconds
    std::int64_t clockAt_ = 0;     // when the label or the day changes next
};

}  // namespace controlbar

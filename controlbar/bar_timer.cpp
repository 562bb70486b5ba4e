/*
 * Keeps one alarm set for the nearest due moment and runs a tick when it rings. schedule() picks
 * that moment, ring() works out why it came, ticks and schedules again, and afterLoopPass() brings
 * the alarm forward for a request made in between. Between stop() and the next start() nothing
 * ticks.
 */
#include "controlbar/bar_timer.h"

#include <QAbstractEventDispatcher>
#include <algorithm>

namespace controlbar {

BarTimer::BarTimer(core::Clock& clock, core::AlarmClock& alarm, Hooks hooks)
    : clock_(clock), alarm_(alarm), hooks_(std::move(hooks)) {}

BarTimer::~BarTimer() { stop(); }

void BarTimer::start() {
    if (active_) return;
    active_ = true;
    alarm_.setHandler([this](core::AlarmClock::Ring reason) { ring(reason); });
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        loopWatch_ = QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [this] { afterLoopPass(); });
    schedule();
}

void BarTimer::stop() {
    if (!active_) return;
    active_ = false;
    QObject::disconnect(loopWatch_);
    alarm_.cancel();
    alarm_.setHandler({});
    armed_ = false;
    servesRequests_ = false;
}

void BarTimer::afterLoopPass() {
    // Cheap while nothing waits: a few comparisons of the shared flags.
    if (!active_ || servesRequests_ || !hooks_.tickWanted()) return;
    schedule();
}

void BarTimer::ring(core::AlarmClock::Ring reason) {
    if (!active_) return;
    const bool wasArmed = armed_;
    armed_ = false;  // rung, or cancelled by a change of the clock
    servesRequests_ = false;
    Wake why = Wake::ClockSet;
    // A request mark that falls exactly on clockAt_ counts as Clock, so the label is still
    // rendered.
    if (reason == core::AlarmClock::Ring::Due) why = wasArmed && wakeAt_ == clockAt_ ? Wake::Clock : Wake::Request;
    hooks_.tick(why);
    // The tick may have called stop(), for instance by closing the bar; arming again would undo
    // that.
    if (active_) schedule();
}

void BarTimer::schedule() {
    const core::DateTime now = clock_.now();
    // The day change is due at midnight whatever the label shows.
    const core::ClockUnit unit = core::Finer(hooks_.labelUnit(), core::ClockUnit::Day);
    clockAt_ = core::LocalMilliseconds(core::NextStartOf(unit, now));
    std::int64_t at = clockAt_;
    servesRequests_ = hooks_.tickWanted();
    if (servesRequests_) at = std::min(at, core::LocalMilliseconds(core::NextMark(now, kInterval)));
    // The alarm already waits for this very moment, so it is left alone.
    if (armed_ && at == wakeAt_) return;
    wakeAt_ = at;
    armed_ = true;
    alarm_.ringAt(core::LocalDateTime(at));
}

}  // namespace controlbar

// The alarm of the bar's timer on the real-time clock. A timerfd set to an absolute moment of
// CLOCK_REALTIME rings at the wall-clock moment even after a suspend (Qt's timers count on the
// monotonic clock, which stands still while the machine sleeps), and with TFD_TIMER_CANCEL_ON_SET
// it reports every step of the clock: set by the user, by NTP, or after a resume. A new time zone
// (/etc/localtime replaced) rings as a change of the clock too, through an inotify watch on /etc.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <ctime>
#include <memory>

#include "core/alarm_clock.h"

class QSocketNotifier;

namespace platform {

class WallClockAlarm final : public core::AlarmClock {
public:
    WallClockAlarm();
    ~WallClockAlarm() override;
    WallClockAlarm(const WallClockAlarm&) = delete;
    WallClockAlarm& operator=(const WallClockAlarm&) = delete;

    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    void ringAt(const core::DateTime& at) override;
    void cancel() override;

private:
    void timerReadable();
    void zoneReadable();
    void ring(Ring reason);

    int timerFd_ = -1;
    int zoneFd_ = -1;
    std::unique_ptr<QSocketNotifier> timerNotifier_;
    std::unique_ptr<QSocketNotifier> zoneNotifier_;
    QTimer fallback_;  // only where no timerfd can be had: counts on the monotonic clock
    QObject context_;  // for rings posted to the event loop
    Handler handler_;
    // The real-time clock minus the monotonic one when the alarm was last set: a step of the clock
    // while no alarm was set (between a ring and the next ringAt) shows as a change of it.
    std::int64_t clockOffsetNs_ = 0;
    bool haveOffset_ = false;
    bool zoneStep_ = false;  // the alarm is set for a change of the zone's offset, not for its moment
};

// When the alarm for the local time `at`, set at `now`, rings: at the instant the clock shows
// `at`, or before it at a change of the zone's offset from UTC, which steps the local clock as
// setting it would (`zoneStep`). When summer time ends the local clock goes back an hour: the
// next second of 02:59:59 is 02:00:00, not 03:00:00, an hour later.
struct AlarmDeadline {
    timespec instant{};
    bool zoneStep = false;
};
AlarmDeadline DeadlineOf(const core::DateTime& at, std::time_t now);

// The instant at which the local wall clock shows `at`. Of a time the clock shows twice (the hour
// repeated when summer time ends) the first one not before `notBefore`; a time the clock skips
// counts as the instant the clock passes it.
timespec InstantOfLocalTime(const core::DateTime& at, std::time_t notBefore);

}  // namespace platform

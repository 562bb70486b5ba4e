#include "platform/qt/wall_clock_alarm.h"

#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/clock_moments.h"

namespace platform {
namespace {

// Steps below this are the noise of reading two clocks one after the other.
constexpr std::int64_t kStepNs = 1'000'000;

std::int64_t clockNanoseconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// How far the wall clock is ahead of the monotonic clock: it changes only when the clock is set.
std::int64_t realtimeMinusMonotonicNs() { return clockNanoseconds(CLOCK_REALTIME) - clockNanoseconds(CLOCK_MONOTONIC); }

std::tm fieldsOf(const core::DateTime& at, int isDst) {
    std::tm tm{};
    tm.tm_year = at.year - 1900;
    tm.tm_mon = at.month - 1;
    tm.tm_mday = at.day;
    tm.tm_hour = at.hour;
    tm.tm_min = at.minute;
    tm.tm_sec = at.second;
    tm.tm_isdst = isDst;
    return tm;
}

bool shows(const std::tm& tm, const core::DateTime& at) {
    return tm.tm_year == at.year - 1900 && tm.tm_mon == at.month - 1 && tm.tm_mday == at.day && tm.tm_hour == at.hour &&
           tm.tm_min == at.minute && tm.tm_sec == at.second;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The instant of `at` read with the given summer-time flag, when the clock really shows `at` then.
bool readingOf(const core::DateTime& at, int isDst, std::time_t& out) {
    std::tm tm = fieldsOf(at, isDst);
    const std::time_t t = mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    std::tm back{};
    localtime_r(&t, &back);
    if (!shows(back, at)) return false;
    out = t;
    return true;
}

// Mostly the clock keeps its offset from now until then: the instant as far from now as the local
// times are apart, if the clock shows `at` there. It is then also the first such instant from now
// on. Two readings of the zone instead of a search of it for every wake-up.
bool sameOffsetAsNow(const core::DateTime& at, std::time_t now, std::time_t& out) {
    std::tm local{};
    localtime_r(&now, &local);
    const core::DateTime here{
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 1, 0};
    const std::int64_t ahead = core::LocalMilliseconds(at) - at.millisecond - core::LocalMilliseconds(here);
    const std::time_t t = now + static_cast<std::time_t>(floorDiv(ahead, 1000));
    std::tm back{};
    localtime_r(&t, &back);
    if (t < now || !shows(back, at)) return false;
    out = t;
    return true;
}

}  // namespace

timespec InstantOfLocalTime(const core::DateTime& at, std::time_t notBefore) {
    std::time_t a = 0, b = 0;
    const bool standard = readingOf(at, 0, a);
    const bool summer = readingOf(at, 1, b);
    std::time_t t;
    if (standard && summer && a != b) {
        const std::time_t first = std::min(a, b), second = std::max(a, b);
        t = first >= notBefore ? first : second;
    } else if (standard || summer) {
        t = standard ? a : b;
    } else {
        // Skipped by the clock: read with the offset in force before the gap, which lands as far
        // past the gap's start as `at` lies past it.
        std::tm tm = fieldsOf(at, -1);
        t = mktime(&tm);
    }
    return timespec{t, static_cast<long>(at.millisecond) * 1'000'000};
}

namespace {

long offsetAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

}  // namespace

AlarmDeadline DeadlineOf(const core::DateTime& at, std::time_t now) {
    std::time_t t = 0;
    AlarmDeadline d;
    d.instant = sameOffsetAsNow(at, now, t) ? timespec{t, static_cast<long>(at.millisecond) * 1'000'000}
                                            : InstantOfLocalTime(at, now);
    // The offset from UTC changes at most once between two wake-ups (they are a day apart at most):
    // if it differs at the deadline, the first second with the new offset is found by halving.
    const long before = offsetAt(now);
    if (d.instant.tv_sec <= now || offsetAt(d.instant.tv_sec) == before) return d;
    std::time_t same = now, other = d.instant.tv_sec;
    while (other - same > 1) {
        const std::time_t mid = same + (other - same) / 2;
        (offsetAt(mid) == before ? same : other) = mid;
    }
    if (other < d.instant.tv_sec || d.instant.tv_nsec > 0) d = AlarmDeadline{timespec{other, 0}, true};
    return d;
}

WallClockAlarm::WallClockAlarm() {
    timerFd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd_ >= 0) {
        timerNotifier_ = std::make_unique<QSocketNotifier>(timerFd_, QSocketNotifier::Read);
        QObject::connect(timerNotifier_.get(), &QSocketNotifier::activated, &context_, [this] { timerReadable(); });
    } else {
        fallback_.setSingleShot(true);
        fallback_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fallback_, &QTimer::timeout, &context_,
                         [this] { ring(zoneStep_ ? Ring::ClockSet : Ring::Due); });
    }
    // With TZ set, the zone is the variable's, which cannot change under a running program.
    if (std::getenv("TZ") == nullptr) {
        zoneFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (zoneFd_ >= 0 &&
            inotify_add_watch(zoneFd_, "/etc", IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM) <
                0) {
            close(zoneFd_);
            zoneFd_ = -1;
        }
        if (zoneFd_ >= 0) {
            zoneNotifier_ = std::make_unique<QSocketNotifier>(zoneFd_, QSocketNotifier::Read);
            QObject::connect(zoneNotifier_.get(), &QSocketNotifier::activated, &context_, [this] { zoneReadable(); });
        }
    }
}

WallClockAlarm::~WallClockAlarm() {
    timerNotifier_.reset();
    zoneNotifier_.reset();
    if (timerFd_ >= 0) close(timerFd_);
    if (zoneFd_ >= 0) close(zoneFd_);
}

void WallClockAlarm::ringAt(const core::DateTime& at) {
    const AlarmDeadline deadline = DeadlineOf(at, std::time(nullptr));
    const timespec when = deadline.instant;
    zoneStep_ = deadline.zoneStep;
    if (timerFd_ >= 0) {
        itimerspec deadline{};
        deadline.it_value = when;
        if (timerfd_settime(timerFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &deadline, nullptr) != 0)
            timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &deadline, nullptr);  // a kernel without the notice
    } else {
        const std::int64_t left =
            (static_cast<std::int64_t>(when.tv_sec) * 1'000'000'000 + when.tv_nsec) - clockNanoseconds(CLOCK_REALTIME);
        fallback_.start(static_cast<int>(std::clamp<std::int64_t>((left + 999'999) / 1'000'000, 0, 86'400'000)));
    }
    // Read after setting: a step from here on is reported by the timer itself.
    const std::int64_t offset = realtimeMinusMonotonicNs();
    const bool stepped = haveOffset_ && std::llabs(offset - clockOffsetNs_) > kStepNs;
    clockOffsetNs_ = offset;
    haveOffset_ = true;
    if (stepped) QTimer::singleShot(0, &context_, [this] { ring(Ring::ClockSet); });
}

void WallClockAlarm::cancel() {
    if (timerFd_ >= 0) {
        const itimerspec off{};
        timerfd_settime(timerFd_, 0, &off, nullptr);
    }
    fallback_.stop();
}

void WallClockAlarm::timerReadable() {
    std::uint64_t expirations = 0;
    const ssize_t n = read(timerFd_, &expirations, sizeof expirations);
    if (n == static_cast<ssize_t>(sizeof expirations)) {
        ring(zoneStep_ ? Ring::ClockSet : Ring::Due);
    } else if (n < 0 && errno == ECANCELED) {
        ring(Ring::ClockSet);
    }
}

void WallClockAlarm::zoneReadable() {
    alignas(inotify_event) std::array<char, 4096> buf;
    bool zone = false;
    for (;;) {
        const ssize_t n = read(zoneFd_, buf.data(), buf.size());
        if (n <= 0) break;
        for (ssize_t i = 0; i < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buf.data() + i);
            if (ev->len > 0 && std::strcmp(ev->name, "localtime") == 0) zone = true;
            i += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        }
    }
    if (zone) ring(Ring::ClockSet);
}

void WallClockAlarm::ring(Ring reason) {
    // The zone as /etc/localtime says now: localtime_r reads it only when told to. Without the
    // watch on /etc a new zone is seen at the next wake-up.
    if (reason == Ring::ClockSet || zoneFd_ < 0) tzset();
    clockOffsetNs_ = realtimeMinusMonotonicNs();
    if (handler_) handler_(reason);
}

}  // namespace platform

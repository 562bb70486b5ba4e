// Readings of the machine's clocks in nanoseconds, for code that works with two of them at once.
#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

inline std::int64_t ClockNanoseconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// How far the wall clock is ahead of the monotonic clock: what turns a moment of one into the other.
inline std::int64_t RealtimeMinusMonotonicNs() {
    return ClockNanoseconds(CLOCK_REALTIME) - ClockNanoseconds(CLOCK_MONOTONIC);
}

}  // namespace platform

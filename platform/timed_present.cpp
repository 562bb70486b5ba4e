#include "platform/timed_present.h"

#include <cmath>

namespace platform {

std::optional<FrameClock> FrameClockOf(const FrameSample& earlier, const FrameSample& later, std::int64_t baselineUs) {
    if (later.frame <= earlier.frame || later.atUs - earlier.atUs < baselineUs) return std::nullopt;
    const double frameUs =
        static_cast<double>(later.atUs - earlier.atUs) / static_cast<double>(later.frame - earlier.frame);
    if (frameUs < 1'000.0 || frameUs > 1'000'000.0) return std::nullopt;
    return FrameClock{earlier, later, frameUs};
}

double FrameStartUs(const FrameClock& clock, std::uint64_t frame) {
    const double frames = static_cast<double>(frame) - static_cast<double>(clock.latest.frame);
    return static_cast<double>(clock.latest.atUs) + frames * clock.frameUs;
}

double FrameUncertaintyUs(const FrameClock& clock, std::uint64_t frame) {
    // Each end of the baseline may be off by the jitter: the rate by twice that over the baseline,
    // which grows with every frame beyond the latest sample.
    const double baseline = static_cast<double>(clock.latest.frame - clock.first.frame);
    const double beyond = std::fabs(static_cast<double>(frame) - static_cast<double>(clock.latest.frame));
    return kSampleJitterUs * (1.0 + 2.0 * beyond / baseline);
}

std::uint64_t FirstFrameAtOrAfter(const FrameClock& clock, std::int64_t atUs) {
    const auto firstFrom = [&](double uncertaintyUs) {
        const double ahead = static_cast<double>(atUs - clock.latest.atUs) + uncertaintyUs;
        if (ahead <= 0) return clock.latest.frame;
        return clock.latest.frame + static_cast<std::uint64_t>(std::ceil(ahead / clock.frameUs));
    };
    std::uint64_t frame = firstFrom(kSampleJitterUs);
    // The uncertainty grows with the distance: taken at the frame found, and once more at the later
    // frame that gives, which is then sure.
    for (int i = 0; i < 2; ++i) frame = firstFrom(FrameUncertaintyUs(clock, frame));
    return frame;
}

bool SampleAgrees(const FrameClock& clock, const FrameSample& sample) {
    if (sample.frame < clock.latest.frame) return false;
    const double off = std::fabs(static_cast<double>(sample.atUs) - FrameStartUs(clock, sample.frame));
    return off <= FrameUncertaintyUs(clock, sample.frame) + kSampleJitterUs;
}

}  // namespace platform

// The frame clock: moments turned into frames of a screen whose samples are read late by up to the
// jitter. A picture must never show before its moment, nor much after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/timed_present.h"

namespace {

using platform::FrameClock;
using platform::FrameSample;

TEST(FrameClock, TakesTheRateOnlyFromSamplesFarEnoughApart) {
    struct Case {
        const char* name;
        FrameSample earlier, later;
        bool known;
        double frameUs;
    };
    const Case cases[] = {
        {"60 Hz over 10 s", {1000, 5'000'000}, {1600, 15'000'000}, true, 16'666.67},
        {"144 Hz over 20 s", {0, 0}, {2880, 20'000'000}, true, 6'944.44},
        {"closer than the baseline", {1000, 5'000'000}, {1060, 6'000'000}, false, 0},
        {"the same frame", {1000, 5'000'000}, {1000, 16'000'000}, false, 0},
        {"the counter went back", {1600, 5'000'000}, {1000, 16'000'000}, false, 0},
        {"a frame of a microsecond", {0, 0}, {20'000'000, 20'000'000}, false, 0},
        {"one frame in 20 s", {0, 0}, {1, 20'000'000}, false, 0},
    };
    for (const Case& c : cases) {
        const auto clock = platform::FrameClockOf(c.earlier, c.later, 10'000'000);
        ASSERT_EQ(clock.has_value(), c.known) << c.name;
        if (clock) {
            EXPECT_NEAR(clock->frameUs, c.frameUs, 0.01) << c.name;
        }
    }
}

// A screen of a true rate and phase, sampled the way the server does: each sample read up to the
// jitter after its frame began.
struct Screen {
    double frameUs;
    double phaseUs;
    double startOf(std::uint64_t frame) const { return phaseUs + static_cast<double>(frame) * frameUs; }
    FrameSample sample(std::uint64_t frame, double lateUs) const {
        return {frame, static_cast<std::int64_t>(startOf(frame) + lateUs)};
    }
};

// Whatever the jitter of the two samples, the frame chosen begins at the moment or after it, and
// no later than a frame and the clock's uncertainty either way.
TEST(FrameClock, AFrameChosenForAMomentNeverBeginsBeforeIt) {
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> late(0, platform::kSampleJitterUs);
    const Screen screens[] = {{16'666.667, 123.0}, {16'683.35, 9'000.0}, {6'944.444, 50.0}, {13'333.3, 7'777.0}};
    for (const Screen& screen : screens) {
        for (int round = 0; round < 200; ++round) {
            const std::uint64_t first = 1'000 + static_cast<std::uint64_t>(round) * 37;
            const std::uint64_t baselineFrames = 600 + static_cast<std::uint64_t>(round % 5) * 3'600;
            const auto clock = platform::FrameClockOf(screen.sample(first, late(random)),
                                                      screen.sample(first + baselineFrames, late(random)), 1);
            ASSERT_TRUE(clock);
            std::uniform_real_distribution<double> ahead(0, 70e6);  // moments of the coming minute or so
            for (int k = 0; k < 20; ++k) {
                const auto at = static_cast<std::int64_t>(static_cast<double>(clock->latest.atUs) + ahead(random));
                const std::uint64_t frame = platform::FirstFrameAtOrAfter(*clock, at);
                const double begins = screen.startOf(frame);
                ASSERT_GE(begins, static_cast<double>(at)) << "frame " << frame << " shows early";
                const double latest =
                    static_cast<double>(at) + screen.frameUs + 2 * platform::FrameUncertaintyUs(*clock, frame);
                ASSERT_LE(begins, latest) << "frame " << frame << " shows later than it has to";
            }
        }
    }
}

TEST(FrameClock, AMomentAlreadyPastGoesToTheNextFrameAfterTheSample) {
    const Screen screen{16'666.667, 0};
    const auto clock = platform::FrameClockOf(screen.sample(0, 0), screen.sample(600, 0), 1);
    ASSERT_TRUE(clock);
    EXPECT_EQ(platform::FirstFrameAtOrAfter(*clock, clock->latest.atUs - 5'000'000), 600u);
    EXPECT_GT(platform::FirstFrameAtOrAfter(*clock, clock->latest.atUs), 600u) << "600 may have begun before";
}

// A later sample tells whether the clock still holds: within the jitter it does; frames missed or
// another rate (the window on another screen) do not.
TEST(FrameClock, ALaterSampleThatDisagreesIsNoticed) {
    const Screen screen{16'666.667, 4'000};
    const auto clock = platform::FrameClockOf(screen.sample(1'000, 300), screen.sample(1'600, 900), 10'000'000);
    ASSERT_TRUE(clock);
    struct Case {
        const char* name;
        FrameSample sample;
        bool agrees;
    };
    const Screen faster{16'666.667 * 60 / 75, 4'000};
    const Case cases[] = {
        {"a minute on, read at once", screen.sample(5'200, 0), true},
        {"a minute on, read late", screen.sample(5'200, platform::kSampleJitterUs), true},
        {"two frames missed", {5'200, screen.sample(5'202, 0).atUs}, false},
        {"75 Hz since", {5'200, static_cast<std::int64_t>(screen.startOf(1'600) + 3'600 * faster.frameUs)}, false},
        {"before the latest sample", screen.sample(1'500, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SampleAgrees(*clock, c.sample), c.agrees) << c.name;
}

}  // namespace

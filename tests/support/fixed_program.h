// The one way a test builds the state of a run: a Program whose services are all fixed. The clock
// stands at the given moment (1970-01-01 00:00 unless told) and is its own alarm, message boxes are
// scripted, the end throws, help is recorded, the system figures are those of the test, the input
// method is a closed fake, and there is one screen of 800 by 600 pixels at 15 twips per pixel.
// Every service is a member that the test may change.
#pragma once

#include <filesystem>
#include <utility>

#include "core/program.h"
#include "tests/support/fixed_services.h"

namespace fusen_test {

// 3 May 1995 (a Wednesday), 15:07: the day of the program's own examples.
inline constexpr core::DateTime kExampleDay{1995, 5, 3, 15, 7, 0, 4};

struct FixedProgram {
    explicit FixedProgram(std::filesystem::path dataDir = ".", core::DateTime now = {})
        : clock(now), program(services(), std::move(dataDir)) {}
    FixedProgram(const FixedProgram&) = delete;
    FixedProgram& operator=(const FixedProgram&) = delete;

    core::Services services() {
        return core::Services{&clock, &messages, &exit, &system, &screen, &help, &clock, &inputMethod};
    }

    FixedClock clock;
    ScriptedMessageBoxes messages;
    ThrowingExit exit;
    FixedSystemInfo system{0, 0, 0};
    FixedScreenMetrics screen{{{0, 0, 12000, 9000}}};
    RecordingHelpSystem help;
    FakeInputMethod inputMethod;  // closed until a test opens it
    core::Program program;        // last: built on the services above
};

}  // namespace fusen_test

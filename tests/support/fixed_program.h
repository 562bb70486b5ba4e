// A Program whose services are all fixed: clock at zero, scripted message boxes, an end that
// throws, no free memory or resources to speak of, and one screen of 800 by 600 pixels.
#pragma once

#include "core/program.h"
#include "tests/support/fixed_services.h"

namespace fusen_test {

struct FixedProgram {
    fusen_test::FixedClock clock{core::DateTime{}};
    fusen_test::ScriptedMessageBoxes messages;
    fusen_test::ThrowingExit exit;
    fusen_test::FixedSystemInfo system{0, 0, 0};
    fusen_test::FixedScreenMetrics screen{{{0, 0, 12000, 9000}}};
    core::Program program{core::Services{&clock, &messages, &exit, &system, &screen}};
};

}  // namespace fusen_test

// A Program whose services are all fixed: clock at zero, scripted message boxes, an end that
// throws, no free memory or resources to speak of, and one screen of 800 by 600 pixels.
#pragma once

#include "core/program.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/program_exit.h"
#include "platform/screen_metrics.h"
#include "platform/system_info.h"

namespace fusen_test {

struct FixedProgram {
    platform::FixedClock clock{platform::DateTime{}};
    platform::ScriptedMessageBoxes messages;
    platform::ThrowingExit exit;
    platform::FixedSystemInfo system{0, 0, 0};
    platform::FixedScreenMetrics screen{{{0, 0, 12000, 9000}}};
    core::Program program{core::Services{&clock, &messages, &exit, &system, &screen}};
};

}  // namespace fusen_test

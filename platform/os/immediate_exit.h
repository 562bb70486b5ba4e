// Ends the process with _exit: no destructor, exit handler or buffered save runs afterwards.
#pragma once

#include "core/program_exit.h"

namespace platform {

class ImmediateExit final : public core::ProgramExit {
public:
    [[noreturn]] void endNow(int code) override;
};

}  // namespace platform

// Ending the program at once, without any further save. Tests replace it so that the end can be
// observed without the test process going with it.
#pragma once

#include <stdexcept>

namespace platform {

class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    [[noreturn]] virtual void endNow(int code) = 0;
};

// Ends the process with _exit: no destructor, exit handler or buffered save runs afterwards.
class ImmediateExit final : public ProgramExit {
public:
    [[noreturn]] void endNow(int code) override;
};

// Thrown by ThrowingExit so that a test sees where the program would have ended.
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int c) : std::runtime_error("program ended"), code(c) {}
    int code;
};

class ThrowingExit final : public ProgramExit {
public:
    [[noreturn]] void endNow(int code) override { throw ProgramEnded(code); }
};

}  // namespace platform

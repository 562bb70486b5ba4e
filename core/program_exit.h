// Ending the program at once, without any further save. Tests replace it so that the end can be
// observed without the test process going with it.
#pragma once

namespace core {

class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    [[noreturn]] virtual void endNow(int code) = 0;
};

}  // namespace core

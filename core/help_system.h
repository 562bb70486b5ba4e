// The help system: shows the program's help at a context number. It speaks for itself (its own
// caption), as a separate help program would.
#pragma once

#include <cstdint>

namespace core {

// The contents topic.
constexpr std::int32_t kHelpContents = 1000;

class HelpSystem {
public:
    virtual ~HelpSystem() = default;
    virtual void open(std::int32_t context) = 0;
};

}  // namespace core

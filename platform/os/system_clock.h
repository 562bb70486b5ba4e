// The machine's local time.
#pragma once

#include "core/clock.h"

namespace platform {

class SystemClock final : public core::Clock {
public:
    core::DateTime now() const override;
};

}  // namespace platform

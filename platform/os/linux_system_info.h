// The system figures of Linux: /proc/meminfo, the address space and the file descriptors.
#pragma once

#include "core/system_info.h"

namespace platform {

class LinuxSystemInfo final : public core::SystemInfo {
public:
    std::int64_t freeMemoryBytes() const override;
    int freeGdiPercent() const override;
    int freeUserPercent() const override;
};

}  // namespace platform

// Figures of the running system shown by the clock tokens "mr", "gr" and "ur".
#pragma once

#include <cstdint>

namespace core {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // Free memory in bytes: MemAvailable of /proc/meminfo.
    virtual std::int64_t freeMemoryBytes() const = 0;
    // Free graphics resources in percent: the share of the address space this process may still map.
    virtual int freeGdiPercent() const = 0;
    // Free user resources in percent: the share of file descriptors this process may still open.
    virtual int freeUserPercent() const = 0;
};

}  // namespace core

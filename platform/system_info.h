// Figures of the running system shown by the clock tokens "mr", "gr" and "ur".
#pragma once

#include <cstdint>

namespace platform {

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

class LinuxSystemInfo final : public SystemInfo {
public:
    std::int64_t freeMemoryBytes() const override;
    int freeGdiPercent() const override;
    int freeUserPercent() const override;
};

class FixedSystemInfo final : public SystemInfo {
public:
    FixedSystemInfo(std::int64_t mem, int gdi, int user) : mem_(mem), gdi_(gdi), user_(user) {}
    std::int64_t freeMemoryBytes() const override { return mem_; }
    int freeGdiPercent() const override { return gdi_; }
    int freeUserPercent() const override { return user_; }

private:
    std::int64_t mem_;
    int gdi_, user_;
};

}  // namespace platform

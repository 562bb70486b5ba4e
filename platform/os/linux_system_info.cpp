#include "platform/os/linux_system_info.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// The whole of a small /proc file into `buf` (NUL-terminated); its length, or -1.
long readSmallFile(const char* path, char* buf, std::size_t size) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::size_t used = 0;
    while (used + 1 < size) {
        const ssize_t n = ::read(fd, buf + used, size - 1 - used);
        if (n <= 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    buf[used] = '\0';
    return static_cast<long>(used);
}

int percentFree(unsigned long long used, unsigned long long limit) {
    if (limit == 0) return 0;
    if (used >= limit) return 0;
    return static_cast<int>((limit - used) * 100 / limit);
}

// The user part of the address space of a 64-bit Linux process (47 bits on x86-64 and arm64
// with four-level page tables), the limit when the process has none of its own.
constexpr unsigned long long kUserAddressSpace = 1ULL << 47;

}  // namespace

std::int64_t LinuxSystemInfo::freeMemoryBytes() const {
    char buf[4096];
    if (readSmallFile("/proc/meminfo", buf, sizeof buf) > 0) {
        if (const char* p = std::strstr(buf, "MemAvailable:")) {
            const long long kb = std::strtoll(p + std::strlen("MemAvailable:"), nullptr, 10);
            if (kb >= 0) return kb * 1024;
        }
    }
    // Kernels before 3.14 have no MemAvailable: free memory then.
    struct sysinfo si {};
    if (::sysinfo(&si) == 0) return static_cast<std::int64_t>(si.freeram) * si.mem_unit;
    return 0;
}

int LinuxSystemInfo::freeGdiPercent() const {
    unsigned long long limit = kUserAddressSpace;
    struct rlimit rl {};
    if (::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < limit) limit = rl.rlim_cur;
    char buf[256];
    if (readSmallFile("/proc/self/statm", buf, sizeof buf) <= 0) return 0;
    const unsigned long long pages = std::strtoull(buf, nullptr, 10);  // first field: the mapped size
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return percentFree(pages * static_cast<unsigned long long>(pageSize > 0 ? pageSize : 4096), limit);
}

int LinuxSystemInfo::freeUserPercent() const {
    struct rlimit rl {};
    if (::getrlimit(RLIMIT_NOFILE, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) return 100;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return 0;
    unsigned long long open = 0;
    while (const dirent* e = ::readdir(dir))
        if (e->d_name[0] != '.') ++open;
    ::closedir(dir);
    if (open > 0) --open;  // the descriptor of the directory being read
    return percentFree(open, rl.rlim_cur);
}

}  // namespace platform

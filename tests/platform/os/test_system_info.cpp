/*
 * Checks the memory, descriptor and address-space readings of LinuxSystemInfo against figures the
 * tests work out for themselves. Available memory is compared with /proc/meminfo, while the two
 * percentages are steered by lowering this process's own soft limits. Limits belong to the whole
 * process, so each is saved, changed, measured under and put back before those measurements are
 * judged.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/os/linux_system_info.h"

namespace {

long long memTotalBytes() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    std::string unit;
    // MemTotal is the first entry, so the three-part read ends before entries without a unit, such
    // as HugePages_Total, could shift it.
    while (in >> key >> kb >> unit)
        if (key == "MemTotal:") return kb * 1024;
    return 0;
}

TEST(LinuxSystemInfo, AvailableMemoryIsAPartOfTheTotal) {
    platform::LinuxSystemInfo info;
    const auto free = info.freeMemoryBytes();
    EXPECT_GT(free, 0);
    EXPECT_LE(free, memTotalBytes());
    EXPECT_EQ(free % 1024, 0);  // the kernel counts in kB
}

TEST(LinuxSystemInfo, FileDescriptorShareFallsAsFilesOpen) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit moves, so an unprivileged process may raise it again. 50 of 200 is
    // exactly 25 points, which rounding does not disturb.
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &small), 0);
    platform::LinuxSystemInfo info;
    const int before = info.freeUserPercent();
    std::vector<int> fds;
    for (int i = 0; i < 50; ++i) fds.push_back(open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int after = info.freeUserPercent();
    for (int fd : fds) close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_GT(before, 0);
    EXPECT_LE(before, 100);
    EXPECT_EQ(before - after, 25);  // 50 of 200 descriptors
}

TEST(LinuxSystemInfo, AddressSpaceShareFollowsItsLimit) {
    platform::LinuxSystemInfo info;
    const int unlimited = info.freeGdiPercent();
    EXPECT_GE(unlimited, 0);
    EXPECT_LE(unlimited, 100);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    if (saved.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "the address space is limited already";
    // A limit of twice the present size leaves about half of it.
    long pages = 0;
    {
        std::ifstream in("/proc/self/statm");
        in >> pages;
    }
    // A failed read leaves 0, and a limit of 0 bytes would make later allocations fail.
    ASSERT_GT(pages, 0);
    rlimit twice = saved;
    twice.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) * 2;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &twice), 0);
    const int half = info.freeGdiPercent();
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_GE(half, 45);
    EXPECT_LE(half, 55);
}

}  // namespace

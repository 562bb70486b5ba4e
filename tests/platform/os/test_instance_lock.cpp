/*
 * Tests the lock that keeps a user to one running instance per display: first how its file name is
 * built, then how the lock behaves in a temporary folder. An InstanceLock takes the lock when
 * constructed and gives it up when destroyed or when its process dies, while the file stays
 * behind. A forked child stands for a second instance that gets killed. Where the lock file cannot
 * be used, the state is Unavailable and the program may still run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/os/instance_lock.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::InstanceLock;

TEST(InstanceLockPath, PerUserAndDisplay) {
    struct Case {
        const char* runtime;
        const char* display;
        uid_t uid;
        const char* path;
    };
    // The screen number is cut off (":0.1" gives "_0") and colons and slashes become underscores,
    // so "../../etc/x:0" stays a single file name inside the folder. A runtime folder that is
    // empty or relative is not used; the name then goes to /tmp, which users share, and therefore
    // carries the uid.
    const Case cases[] = {
        {"/run/user/1000", ":0", 1000, "/run/user/1000/fusenban-_0.lock"},
        {"/run/user/1000", ":0.1", 1000, "/run/user/1000/fusenban-_0.lock"},  // another screen, same display
        {"/run/user/1000", ":1", 1000, "/run/user/1000/fusenban-_1.lock"},
        {"/run/user/1000", "localhost:10.0", 1000, "/run/user/1000/fusenban-localhost_10.lock"},
        {"/run/user/1000", "../../etc/x:0", 1000, "/run/user/1000/fusenban-.._.._etc_x_0.lock"},
        {"", ":0", 1000, "/tmp/fusenban-1000-_0.lock"},
        {"relative", ":0", 1001, "/tmp/fusenban-1001-_0.lock"},
        {"", "", 0, "/tmp/fusenban-0-nodisplay.lock"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::instanceLockPath(c.runtime, c.display, c.uid), fs::path(c.path)) << c.display;
}

class LockFolder : public ::testing::Test {
protected:
    fusen_test::TempDir dir{"fusen-lock"};
    fs::path lock = dir / "fusenban-_0.lock";
};

TEST_F(LockFolder, SecondInstanceIsRefusedUntilTheFirstEnds) {
    {
        InstanceLock first(lock);
        EXPECT_EQ(first.state(), InstanceLock::State::Acquired);
        // Both locks are in one process, so the lock must belong to the open file. A classic fcntl
        // record lock belongs to the process and would be granted twice.
        InstanceLock second(lock);
        EXPECT_EQ(second.state(), InstanceLock::State::HeldByOther);
        EXPECT_FALSE(second.mayRun());
        InstanceLock otherDisplay(dir / "fusenban-_1.lock");
        EXPECT_EQ(otherDisplay.state(), InstanceLock::State::Acquired);
    }
    InstanceLock again(lock);  // the lock file is still there; the lock is not
    EXPECT_TRUE(fs::exists(lock));
    EXPECT_EQ(again.state(), InstanceLock::State::Acquired);
}

// A killed instance leaves its lock file behind, but not its lock.
TEST_F(LockFolder, KilledInstanceDoesNotBlockTheNextStart) {
    // The child reports through the pipe once it has tried the lock, so the parent need not guess
    // how long to wait.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        InstanceLock held(lock);
        char c = held.state() == InstanceLock::State::Acquired ? 'y' : 'n';
        // _exit leaves without running the test framework's exit code a second time in the child.
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        // pause returns after a handled signal, hence the loop. `held` is never destroyed here, so
        // only the death of the process can release the lock.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    // The parent has closed its own write end, so if the child dies early this read returns 0
    // instead of blocking.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(c, 'y');
    {
        InstanceLock whileRunning(lock);
        EXPECT_EQ(whileRunning.state(), InstanceLock::State::HeldByOther);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    // kill only sends the signal; waiting makes sure the process is gone, and its lock with it,
    // before the next attempt.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    InstanceLock next(lock);
    EXPECT_EQ(next.state(), InstanceLock::State::Acquired);
}

// A link planted in the lock file's place (in /tmp anyone can plant one) is not followed; the
// program then runs without the check rather than not at all.
TEST_F(LockFolder, PlantedLinkIsNotUsed) {
    // The target does not exist at first, so following the link while creating the lock file would
    // make it appear.
    const fs::path victim = dir / "victim";
    fs::create_symlink(victim, lock);
    InstanceLock l(lock);
    EXPECT_EQ(l.state(), InstanceLock::State::Unavailable);
    EXPECT_TRUE(l.mayRun());
    EXPECT_FALSE(fs::exists(victim));
}

TEST_F(LockFolder, MissingFolderLetsTheProgramRun) {
    InstanceLock l(dir / "missing" / "x.lock");
    EXPECT_EQ(l.state(), InstanceLock::State::Unavailable);
    EXPECT_TRUE(l.mayRun());
}

TEST(InstanceLockPath, FromTheEnvironment) {
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const char* oldDisplay = std::getenv("DISPLAY");
    // Copied because setenv may invalidate what getenv returned. The old pointers are used
    // afterwards only to tell an unset variable from an empty one.
    std::string savedRuntime = oldRuntime ? oldRuntime : "", savedDisplay = oldDisplay ? oldDisplay : "";
    const fs::path tmp = fs::temp_directory_path();
    ::setenv("XDG_RUNTIME_DIR", tmp.c_str(), 1);
    ::setenv("DISPLAY", ":7", 1);
    EXPECT_EQ(platform::instanceLockPath(), tmp / "fusenban-_7.lock");
    ::setenv("XDG_RUNTIME_DIR", "/no/such/folder", 1);  // not there: the shared fallback
    EXPECT_EQ(platform::instanceLockPath(), fs::path("/tmp") / ("fusenban-" + std::to_string(::getuid()) + "-_7.lock"));
    if (oldRuntime)
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    if (oldDisplay)
        ::setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}  // namespace

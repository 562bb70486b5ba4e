// What the tests of the profile files and the settings file share: a folder every user may write
// in, whole-file reads and writes, and a way to run a check in a child process, as an ordinary
// user when the tests run as root (root may write into read-only folders, so those checks need a
// plain user).
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace profile_test {

namespace fs = std::filesystem;

// Open to every user: the unprivileged child creates files in it.
class TempDir : public fusen_test::TempDir {
public:
    TempDir() : fusen_test::TempDir("fusen-ini", fusen_test::DirAccess::Open) {}
};

using fusen_test::readBytes;
using fusen_test::writeBytes;

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process: as the user nobody when this process is root, as this user
// otherwise. `body` returns an empty text when its checks hold, or what went wrong. The child
// shares nothing with the test process afterwards, so `prepare` runs in it first with full rights
// (for example to set a resource limit).
inline std::string inChild(const std::function<std::string()>& body, bool dropRoot,
                           const std::function<void()>& prepare = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        if (prepare) prepare();
        std::string result;
        if (dropRoot && ::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            result = "cannot become an ordinary user";
        if (result.empty()) result = body();
        if (!result.empty() && ::write(fds[1], result.data(), result.size()) < 0) ::_exit(3);
        ::_exit(result.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0 && out.empty()) return "child failed";
    return out;
}

}  // namespace profile_test

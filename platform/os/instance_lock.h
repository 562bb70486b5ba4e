// Detection of an already running instance of the program, per user and display. The running
// instance holds an flock on a lock file for as long as it lives; the kernel drops the lock when
// the process ends in any way, so a crashed or killed instance never blocks the next start.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The lock file of a user and display: "fusenban-<display>.lock" in the runtime folder
// (XDG_RUNTIME_DIR, which belongs to the user alone), or "/tmp/fusenban-<uid>-<display>.lock"
// when there is none. Empty or relative runtime folders count as none.
std::filesystem::path instanceLockPath(std::string_view runtimeDir, std::string_view display, uid_t uid);
// The same from the environment of this process.
std::filesystem::path instanceLockPath();

// The display name as part of a file name: the screen number dropped (":0.1" is display ":0"),
// every character other than letters, digits, '.', '-' and '_' replaced by '_'.
std::string displayFileName(std::string_view display);

class InstanceLock {
public:
    enum class State {
        Acquired,     // this is the only instance
        HeldByOther,  // another instance runs
        Unavailable,  // the lock file could not be used; the program runs without the check
    };

    // Tries to take the lock, without waiting.
    explicit InstanceLock(const std::filesystem::path& lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    // True unless another instance holds the lock.
    bool mayRun() const { return state_ != State::HeldByOther; }
    // errno of the failure when Unavailable.
    int error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    int error_ = 0;
};

}  // namespace platform

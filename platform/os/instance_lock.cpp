/*
 * Takes an exclusive flock on a file named after the display, so that one holder at a time can
 * have it. The file is opened and checked before the lock is tried; the descriptor stays open only
 * when the lock was acquired, otherwise error_ keeps the reason.
 */
#include "platform/os/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace platform {

std::string displayFileName(std::string_view display) {
    // ":0" and ":0.0" name the same display; only the screen differs.
    if (std::size_t colon = display.rfind(':'); colon != std::string_view::npos) {
        // The search starts at the last colon so that dots in a host name survive: "my.host:1.2"
        // becomes "my.host:1" and then "my.host_1".
        std::size_t dot = display.find('.', colon);
        if (dot != std::string_view::npos) display = display.substr(0, dot);
    }
    if (display.empty()) return "nodisplay";
    std::string name;
    for (char c : display) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '-' || c == '_';
        name += plain ? c : '_';
    }
    return name;
}

std::filesystem::path instanceLockPath(std::string_view runtimeDir, std::string_view display, uid_t uid) {
    std::string d = displayFileName(display);
    // A relative or empty folder falls through to /tmp, which users share, so the uid goes into
    // the name there.
    if (!runtimeDir.empty() && runtimeDir.front() == '/')
        return std::filesystem::path(runtimeDir) / ("fusenban-" + d + ".lock");
    return std::filesystem::path("/tmp") / ("fusenban-" + std::to_string(uid) + "-" + d + ".lock");
}

std::filesystem::path instanceLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("DISPLAY");
    std::string_view r = runtime ? runtime : "";
    std::error_code ec;
    if (!r.empty() && !std::filesystem::is_directory(r, ec)) r = {};
    return instanceLockPath(r, display ? display : "", ::getuid());
}

InstanceLock::InstanceLock(const std::filesystem::path& lockFile) {
    // O_NOFOLLOW and the owner check keep another user's file or link in /tmp from deciding
    // whether we may run.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        error_ = errno;
    } else if (st.st_uid != ::getuid() || !S_ISREG(st.st_mode)) {
        error_ = EPERM;
    }
    if (error_ != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    int r;
    // LOCK_NB returns at once when the lock is held; only a call interrupted by a signal is
    // repeated.
    do r = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r == 0) {
        state_ = State::Acquired;
        return;
    }
    // errno is read before close(), which may change it.
    error_ = errno;
    state_ = errno == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    // Closing releases the lock; the file itself stays for the next start.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform

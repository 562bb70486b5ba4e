/*
 * Wraps the POSIX calls so that a failure comes back as a return value, before a later call can
 * change errno. Reading goes from readAll through openRegularFile to readUpTo, block by block. For
 * a replacement, resolveLinks finds the real target first, writeAll and flush fill the new file,
 * and flushFolder comes after the rename. Interrupted reads, writes and flushes are repeated, but
 * an interrupted close is not.
 */
#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace core::file_io {

// The result of close() is lost here; a writer that must know of a late failure calls close()
// itself first.
Fd::~Fd() { close(); }

int Fd::close() {
    if (fd_ < 0) return 0;
    const int r = ::close(fd_);
    // Cleared even when close() failed: the number may soon belong to another file, which a second
    // close would hit.
    fd_ = -1;
    // On Linux the descriptor is released even when close() is interrupted.
    if (r != 0 && errno != EINTR) return errno;
    return 0;
}

int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;  // a regular file never takes nothing; do not spin
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// With a result of 0, `got` below `capacity` means the end of the file was reached; readAll relies
// on this.
int readUpTo(int fd, char* data, std::size_t capacity, std::size_t& got) {
    got = 0;
    while (got < capacity) {
        const ssize_t n = ::read(fd, data + got, capacity - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

int openRegularFile(const std::filesystem::path& path, Fd& fd, std::uint64_t& size) {
    fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return errno;
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one that will be read.
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) {
        fd.close();
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

int readAll(const std::filesystem::path& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    Fd fd;
    std::uint64_t size = 0;
    if (int e = openRegularFile(path, fd, size)) return e;
    // Checked before the reserve, so an oversized file costs no memory.
    if (size > maxBytes) return EFBIG;
    out.reserve(static_cast<std::size_t>(size));
    char buffer[8192];
    for (;;) {
        std::size_t got = 0;
        if (int e = readUpTo(fd.get(), buffer, sizeof buffer, got)) return e;
        // A file that grows while it is read is held to the same bound.
        if (got > maxBytes - out.size()) {
            out.clear();
            return EFBIG;
        }
        out.append(buffer, got);
        // A short block is the last: 20000 bytes come as 8192, 8192 and 3616. A file of exactly
        // 8192 bytes takes a second, empty round.
        if (got < sizeof buffer) return 0;
    }
}

int resolveLinks(const std::filesystem::path& path, std::filesystem::path& target) {
    target = path;
    // The kernel's own limit of links followed in one path.
    constexpr int kMaxLinks = 40;
    // One round more than the limit, so that after 40 links the last round can still look at the
    // end of the chain.
    for (int i = 0; i <= kMaxLinks; ++i) {
        struct stat st {};
        // A missing end counts as success, since a write may be about to create it.
        if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        // The spare byte tells a whole link from a cut one: a 10-byte link in 11 bytes leaves
        // room, while a full buffer may hide more. A reported size of 0 starts with 256 bytes.
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
            if (n < 0) return errno;
            if (static_cast<std::size_t>(n) < to.size()) {
                to.resize(static_cast<std::size_t>(n));
                break;
            }
            to.resize(to.size() * 2);  // the link changed meanwhile and grew
        }
        const std::filesystem::path next(to);
        // "../c" read from /a/b/link becomes /a/b/../c; the dots stay for the kernel to resolve.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return ELOOP;
}

int flush(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

int flushFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return errno == EACCES ? 0 : errno;
    int e = flush(dir.get());
    // fsync gives EINVAL where the file system cannot flush a folder.
    if (e == EINVAL) e = 0;
    const int c = dir.close();
    return e ? e : c;
}

}  // namespace core::file_io

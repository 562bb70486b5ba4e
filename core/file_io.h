// Small wrappers over the POSIX file calls that the data file and the deletion log share. Each
// returns 0 on success or the errno of the call that failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace core::file_io {

// An open file descriptor, closed when it goes out of scope unless closed before.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
    int get() const { return fd_; }
    // Takes another descriptor, closing the one held.
    void reset(int fd) {
        close();
        fd_ = fd;
    }
    bool valid() const { return fd_ >= 0; }
    // Closes the descriptor; 0 or the errno of close().
    int close();

private:
    int fd_;
};

// Writes every byte, continuing after short writes and interruptions.
int writeAll(int fd, const char* data, std::size_t size);

// Reads until end of file or until `capacity` bytes are in; `got` receives the count.
int readUpTo(int fd, char* data, std::size_t capacity, std::size_t& got);

// Opens a file the user keeps (settings, phrases, memos) for reading, and only a regular file:
// without O_NONBLOCK a FIFO in its place would hold the program until something wrote to it, and
// a device such as /dev/zero never ends. 0, EISDIR for a folder, EINVAL for any other file that is
// not regular, or the errno of the call; `size` receives the file's size.
int openRegularFile(const std::filesystem::path& path, Fd& fd, std::uint64_t& size);

// The whole of a regular file (openRegularFile) into `out`; 0, or the errno of the failed call
// (ENOENT for a missing file). A file longer than `maxBytes` gives EFBIG and nothing.
int readAll(const std::filesystem::path& path, std::string& out,
            std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The file that a write of `path` must replace so that a symbolic link stays a link: `path`
// itself, or the end of its chain of links (a relative link read from its own folder). The end
// need not exist. 0, ELOOP for a chain that does not end, or the errno of an entry that cannot be
// looked at. Every file the program replaces goes through here, so that a link in a synchronised
// folder or a dotfile repository is written through, never replaced by a plain file.
int resolveLinks(const std::filesystem::path& path, std::filesystem::path& target);

// fsync, repeated when interrupted.
int flush(int fd);

// Makes a folder's entries (renamed, created and removed files) durable. A folder that cannot be
// opened for reading, or a file system that cannot flush folders, leaves that to the file system.
int flushFolder(const std::filesystem::path& folder);

}  // namespace core::file_io

/*
 * Copies a file byte for byte to a new, time-stamped name in the same folder. KeepCopy offers
 * candidate names one by one, and the exclusive create in copyInto decides whether each is free,
 * so no separate existence test is needed.
 */
#include "core/kept_copy.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <string>

#include "core/file_io.h"
#include "core/program.h"

namespace core {

namespace {

std::string stampOf(const DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

// Made under O_EXCL, so it never replaces anything.
int copyInto(const std::filesystem::path& from, const std::filesystem::path& to) {
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    file_io::Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid()) return errno;
    file_io::Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid()) return errno;
    char buffer[8192];
    int e = 0;
    for (;;) {
        std::size_t got = 0;
        if ((e = file_io::readUpTo(in.get(), buffer, sizeof buffer, got))) break;
        if ((e = file_io::writeAll(out.get(), buffer, got))) break;
        // A short read marks the end; a file of exactly 8192 bytes takes a second round that
        // copies 0 bytes.
        if (got < sizeof buffer) break;
    }
    if (!e) e = file_io::flush(out.get());
    const int closed = out.close();
    if (!e) e = closed;
    // Reached only after the exclusive create succeeded, so the name removed is one this call
    // made.
    if (e) ::unlink(to.c_str());
    return e;
}

}  // namespace

int KeepCopy(const Program& program, const std::filesystem::path& file, std::filesystem::path& kept) {
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const std::string stamp = stampOf(program.services.clock->now());
    constexpr int kMaxTries = 1000;
    for (int n = 1; n <= kMaxTries; ++n) {
        kept = folder / ("FUSENBAN-" + stamp + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".DAT");
        const int e = copyInto(file, kept);
        // Only a taken name leads to the next number; any other failure ends the search.
        if (e == EEXIST) continue;
        if (e == 0) file_io::flushFolder(folder);
        return e;
    }
    return EEXIST;
}

}  // namespace core

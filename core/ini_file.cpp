#include "core/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "core/file_io.h"
#include "sjis/reading.h"
#include "sjis/sjis.h"

namespace core {
namespace {

// The blanks the profile call trims around names and values: tab, LF, VT, FF, CR, ^Z and blank.
// None of them is ever the second byte of a double-byte character.
bool isBlank(char c) { return (c >= '\t' && c <= '\r') || c == '\x1A' || c == ' '; }

std::string_view trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Editors on Linux start a UTF-8 file with it; the profile call skips it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of the character at `i`. In UTF-8 no byte of a longer character is ASCII, so going
// byte by byte finds every bracket and letter; in Shift-JIS the second byte of a double-byte
// character can be either.
std::size_t charLength(std::string_view s, std::size_t i, bool utf8) { return utf8 ? 1 : sjis::charLengthAt(s, i); }

// Compares names without regard to the case of ASCII letters. The second byte of a double-byte
// character may look like a letter; it must match exactly.
bool sameName(std::string_view a, std::string_view b, bool utf8) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        std::size_t n = charLength(a, i, utf8);
        if (n == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

// The name of a "[name]" line, or nothing when the line is no section header. The name runs to
// the last bracket of the line, so "[a]b]" names "a]b". The bracket is looked for by characters,
// because the second byte of a double-byte character can be ']'.
std::optional<std::string_view> headerName(std::string_view line, bool utf8) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    std::size_t close = std::string_view::npos;
    for (std::size_t i = 1; i < t.size(); i += charLength(t, i, utf8))
        if (t[i] == ']') close = i;
    if (close == std::string_view::npos) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

// The key of a "key=value" line; nothing for comments and lines without '='.
std::optional<std::string_view> keyName(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    std::size_t eq = t.find('=');  // '=' is never part of a double-byte character
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(t.substr(0, eq));
}

std::string_view valueOf(std::string_view line) {
    std::string_view v = line.substr(line.find('=') + 1);
    // A zero byte (a damaged file) ends the value, as it ends every value written: otherwise the
    // next write of the key would cut a value that reads longer.
    v = v.substr(0, v.find('\0'));
    v = trim(v);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

bool isBlankLine(std::string_view line) { return trim(line).empty(); }

// The fixed temporary file of a replacement of `target`, open and locked: the one a write that
// died left behind is taken over, so that at most one lies beside the file. Another program
// writing the same file at the same moment holds the lock for the few milliseconds of its write;
// after its rename the name leads to a new file, and the lock is taken again on that one.
int openTemporary(const std::filesystem::path& tmp, file_io::Fd& fd) {
    constexpr int kAttempts = 50;  // 10 ms apart: half a second for a write of someone else
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        fd.reset(::open(tmp.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
        if (!fd.valid()) return errno;
        // A file system without locks (NFS without its lock service) leaves the writes of two
        // programs at the same moment to chance, as they were before.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
            fd.close();
            ::usleep(10000);
            continue;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd.get(), &held) != 0) return errno;
        if (!S_ISREG(held.st_mode)) return EINVAL;
        if (::lstat(tmp.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) return 0;
        fd.close();  // renamed into place by the writer before: that file is no temporary one any more
    }
    return EWOULDBLOCK;
}

}  // namespace

ProfileFile ProfileFile::parse(std::string_view bytes) {
    ProfileFile f;
    if (bytes.starts_with(kByteOrderMark)) {
        f.byteOrderMark_ = true;
        bytes.remove_prefix(kByteOrderMark.size());
        // The mark says UTF-8, and so do the bytes: anything else after it (a Shift-JIS file that
        // an editor gave a mark) is taken as it was before, byte for byte.
        f.utf8_ = sjis::codePoints(bytes).has_value();
    }
    // A line ends in CR LF, LF or CR alone (neither is ever part of a double-byte character).
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        f.lines_.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        bytes.remove_prefix(end + (crLf ? 2 : 1));
    }
    return f;
}

std::string ProfileFile::fileForm(std::string_view text) const {
    return utf8_ ? sjis::toUtf8(text) : std::string(text);
}

std::optional<ProfileFile::Span> ProfileFile::findSection(std::string_view section) const {
    const std::string name = fileForm(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto header = headerName(lines_[i], utf8_);
        if (!header || !sameName(*header, name, utf8_)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !headerName(lines_[end], utf8_)) ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileFile::findKey(const Span& span, std::string_view key) const {
    const std::string wanted = fileForm(key);
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        auto name = keyName(lines_[i]);
        if (name && sameName(*name, wanted, utf8_)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileFile::value(std::string_view section, std::string_view key) const {
    auto span = findSection(section);
    if (!span) return std::nullopt;
    auto line = findKey(*span, key);
    if (!line) return std::nullopt;
    const std::string_view v = valueOf(lines_[*line]);
    if (!utf8_) return std::string(v);
    // A character Shift-JIS cannot hold shows as "?"; its line stays as it is (set).
    if (auto held = sjis::fromUtf8(v)) return held;
    return sjis::fromUtf8Lossy(v);
}

std::string ProfileFile::text(std::string_view section, std::string_view key, std::string_view def,
                              std::size_t bufferSize) const {
    if (bufferSize == 0) return {};
    auto v = value(section, key);
    return sjis::cutBytes(v ? std::string_view(*v) : def, bufferSize - 1);
}

std::int16_t ProfileFile::integer(std::string_view section, std::string_view key, std::int16_t def) const {
    auto v = value(section, key);
    if (!v || v->empty()) return def;
    std::string_view s = *v;
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    std::uint32_t n = 0;  // wraps like the 16-bit call, which keeps the low bits
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10u + static_cast<std::uint32_t>(s[i] - '0');
    if (negative) n = 0u - n;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(n & 0xFFFFu));
}

void ProfileFile::set(std::string_view section, std::string_view key, std::string_view value) {
    // A line break would end the value and start a line of its own: another key, or a section.
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    // Reading trims the blanks at a value's ends and takes off a pair of quotes around it; such a
    // value (a blank as the date separator) goes in quotes, so that it reads back as written.
    const bool quoted = !value.empty() && (isBlank(value.front()) || isBlank(value.back()) ||
                                           (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
    const std::string form = fileForm(value);
    const std::string written = quoted ? "\"" + form + "\"" : form;
    auto span = findSection(section);
    if (!span) {
        lines_.push_back("[" + fileForm(section) + "]");
        lines_.push_back(fileForm(key) + "=" + written);
        return;
    }
    if (auto line = findKey(*span, key)) {
        // The value as read is kept as it stands: a dialog writes back every key it shows, and a
        // character of a UTF-8 file that Shift-JIS cannot hold would be lost by rewriting it.
        if (this->value(section, key) == value) return;
        lines_[*line] = std::string(*keyName(lines_[*line])) + "=" + written;
        return;
    }
    std::size_t at = span->end;
    while (at > span->header + 1 && isBlankLine(lines_[at - 1])) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), fileForm(key) + "=" + written);
}

bool ProfileFile::empty() const {
    for (const auto& line : lines_)
        if (!isBlankLine(line)) return false;
    return true;
}

bool ProfileFile::onlySectionsKeysAndComments() const {
    for (const auto& line : lines_) {
        if (isBlankLine(line) || trim(line).front() == ';') continue;
        if (!headerName(line, utf8_) && !keyName(line)) return false;
    }
    return true;
}

std::string ProfileFile::bytes() const {
    std::string out(byteOrderMark_ ? kByteOrderMark : std::string_view());
    for (const auto& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

int ReadProfileBytes(const std::filesystem::path& path, std::string& bytes) {
    return file_io::readAll(path, bytes, kProfileFileLimit);
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path target;
    if (file_io::resolveLinks(path, target) != 0) return false;
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (!existed && errno != ENOENT) return false;
    if (existed && !S_ISREG(old.st_mode)) return false;
    // A file made read-only keeps its bytes, as the profile call keeps them, though the folder
    // would let a new file take its place.
    if (existed && ::access(target.c_str(), W_OK) != 0) return false;

    std::filesystem::path tmp = target;
    tmp += ".tmp";
    file_io::Fd fd;
    if (openTemporary(tmp, fd) != 0) return false;
    bool ok = ::ftruncate(fd.get(), 0) == 0 && (!existed || ::fchmod(fd.get(), old.st_mode & 07777) == 0) &&
              file_io::writeAll(fd.get(), bytes.data(), bytes.size()) == 0 && file_io::flush(fd.get()) == 0;
    // Renamed while still locked, so that no other writer takes the file over before.
    if (ok) ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    if (fd.close() != 0) ok = false;
    if (!ok) return false;
    // The rename itself must reach the disk too.
    const std::filesystem::path dir = target.parent_path();
    file_io::flushFolder(dir.empty() ? std::filesystem::path(".") : dir);
    return true;
}

std::string ProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view def, std::size_t bufferSize) {
    std::string bytes;
    if (ReadProfileBytes(file, bytes) != 0) bytes.clear();
    return ProfileFile::parse(bytes).text(section, key, def, bufferSize);
}

std::int16_t ProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::int16_t def) {
    std::string bytes;
    if (ReadProfileBytes(file, bytes) != 0) bytes.clear();
    return ProfileFile::parse(bytes).integer(section, key, def);
}

bool WriteProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view value) {
    std::string bytes;
    int err = ReadProfileBytes(file, bytes);
    if (err == ENOENT)
        bytes.clear();
    else if (err != 0)
        return false;
    ProfileFile profile = ProfileFile::parse(bytes);
    profile.set(section, key, value);
    std::string updated = profile.bytes();
    if (err == 0 && updated == bytes) return true;
    return ReplaceFileAtomically(file, updated);
}

}  // namespace core

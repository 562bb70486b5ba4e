#include "core/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>

#include "core/file_io.h"
#include "sjis/sjis.h"

namespace core {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares names without regard to the case of ASCII letters. The second byte of a double-byte
// character may look like a letter; it must match exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        std::size_t n = sjis::charLengthAt(a, i);
        if (n == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

// The name of a "[name]" line, or nothing when the line is no section header. The search for
// the bracket walks characters, because a second byte of a double-byte character can be ']'.
std::optional<std::string_view> headerName(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    for (std::size_t i = 1; i < t.size(); i += sjis::charLengthAt(t, i))
        if (t[i] == ']') return trim(t.substr(1, i - 1));
    return std::nullopt;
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
    std::string_view v = trim(line.substr(line.find('=') + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

bool isBlankLine(std::string_view line) { return trim(line).empty(); }

// Creates a new file beside `target`, with the permissions the umask gives a new file.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& tmp) {
    static std::atomic<unsigned> counter{0};
    auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = target;
        tmp += "." + std::to_string(::getpid()) + "." + std::to_string(stamp % 1000000007ULL) + "." +
               std::to_string(counter++) + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

ProfileFile ProfileFile::parse(std::string_view bytes) {
    ProfileFile f;
    while (!bytes.empty()) {
        std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f.lines_.emplace_back(line);
        if (lf == std::string_view::npos) break;
        bytes.remove_prefix(lf + 1);
    }
    return f;
}

std::optional<ProfileFile::Span> ProfileFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = headerName(lines_[i]);
        if (!name || !sameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !headerName(lines_[end])) ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileFile::findKey(const Span& span, std::string_view key) const {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        auto name = keyName(lines_[i]);
        if (name && sameName(*name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileFile::value(std::string_view section, std::string_view key) const {
    auto span = findSection(section);
    if (!span) return std::nullopt;
    auto line = findKey(*span, key);
    if (!line) return std::nullopt;
    return std::string(valueOf(lines_[*line]));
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
    auto span = findSection(section);
    if (!span) {
        if (!lines_.empty() && !isBlankLine(lines_.back())) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::string(key) + "=" + std::string(value));
        return;
    }
    if (auto line = findKey(*span, key)) {
        lines_[*line] = std::string(*keyName(lines_[*line])) + "=" + std::string(value);
        return;
    }
    std::size_t at = span->end;
    while (at > span->header + 1 && isBlankLine(lines_[at - 1])) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::string(key) + "=" + std::string(value));
}

std::string ProfileFile::bytes() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::string bytes;
    if (file_io::readAll(path, bytes) != 0) return std::nullopt;
    return bytes;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::path target = path;
    // Replacing a link would put a plain file in its place; write where it points instead.
    if (std::filesystem::is_symlink(target, ec)) {
        target = std::filesystem::weakly_canonical(target, ec);
        if (ec) return false;
    }
    struct stat old {};
    bool existed = ::stat(target.c_str(), &old) == 0;

    std::filesystem::path tmp;
    int fd = createTemporary(target, tmp);
    if (fd < 0) return false;
    bool ok = (!existed || ::fchmod(fd, old.st_mode & 07777) == 0) &&
              file_io::writeAll(fd, bytes.data(), bytes.size()) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    std::filesystem::path dir = target.parent_path();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::string ProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view def, std::size_t bufferSize) {
    std::string bytes;
    if (file_io::readAll(file, bytes) != 0) bytes.clear();
    return ProfileFile::parse(bytes).text(section, key, def, bufferSize);
}

std::int16_t ProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::int16_t def) {
    std::string bytes;
    if (file_io::readAll(file, bytes) != 0) bytes.clear();
    return ProfileFile::parse(bytes).integer(section, key, def);
}

bool WriteProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view value) {
    std::string bytes;
    int err = file_io::readAll(file, bytes);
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

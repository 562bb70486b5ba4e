#include "core/autostart.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/file_io.h"
#include "core/launcher_entry.h"
#include "core/paths.h"

namespace core {
namespace {

// Decodes each sequence to its code point, because the byte pattern alone does not show overlong
// forms or surrogates. E3 81 82 gives 3, then C1, then 3042 in hex, which passes.
bool isUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are no UTF-8.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// A control character that a string value of an entry has no escape for: written raw it would
// break the entry (tab, line feed and return are escaped).
bool hasRawControl(std::string_view s) {
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && c != '\t' && c != '\n' && c != '\r') || b == 0x7F) return true;
    }
    return false;
}

// Characters that make an Exec argument need its quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// The entry written beside nothing else: the temporary file is named so that no desktop takes
// it for an entry should it ever be left behind.
std::error_code writeWhole(const std::filesystem::path& file, std::string_view bytes) {
    // The temporary file lies in the folder of the target, since rename cannot cross file systems.
    std::filesystem::path tmp = file;
    tmp += "." + std::to_string(::getpid()) + ".tmp";
    file_io::Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!fd.valid()) return {errno, std::generic_category()};
    int e = file_io::writeAll(fd.get(), bytes.data(), bytes.size());
    // The bytes must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (!e) e = file_io::flush(fd.get());
    // The descriptor is closed in every case, but an earlier error is the one reported.
    if (int c = fd.close(); !e) e = c;
    if (!e && ::rename(tmp.c_str(), file.c_str()) != 0) e = errno;
    if (e) {
        ::unlink(tmp.c_str());
        return {e, std::generic_category()};
    }
    // The rename is a change to the folder, so the folder is flushed as well.
    file_io::flushFolder(file.parent_path());
    return {};
}

// A string value of an entry: its escapes for the backslash and the control characters.
std::string stringValue(std::string_view text) {
    std::string value;
    for (char c : text) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\t':
                value += "\\t";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\r':
                value += "\\r";
                break;
            default:
                value += c;
        }
    }
    return value;
}

}  // namespace

std::string DesktopExecArgument(std::string_view argument) {
    if (!isUtf8(argument) || hasRawControl(argument)) return {};
    std::string quoted;
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    if (quote) quoted += '"';
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
        quoted += c;
    }
    if (quote) quoted += '"';

    // No field code may appear: a % of the path is a literal one.
    std::string literal;
    for (char c : quoted) {
        literal += c;
        if (c == '%') literal += '%';
    }
    return stringValue(literal);
}

std::filesystem::path AutostartWorkingDirectory(const std::filesystem::path& programDir) {
    if (!IsPortableCopy(programDir)) return {};
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    // When the current folder cannot be read the result is empty, and the entry then gets no Path
    // line.
    return ec ? std::filesystem::path() : here;
}

std::string AutostartEntry(const std::filesystem::path& executable, const std::filesystem::path& workingDir) {
    // The name of the program an Exec key starts may not hold "=" (desktops take it for an
    // assignment of the environment), quoted or not.
    if (executable.string().find('=') != std::string::npos) return {};
    const std::string exec = DesktopExecArgument(executable.string());
    if (exec.empty() || !isUtf8(workingDir.string()) || hasRawControl(workingDir.string())) return {};
    std::string entry;
    std::string_view rest = kLauncherEntry;
    while (!rest.empty()) {
        const std::size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        if (line.starts_with("Exec=")) {
            entry += "Exec=" + exec;
            if (!workingDir.empty()) entry += "\nPath=" + stringValue(workingDir.string());
        } else {
            entry += line;
        }
        entry += '\n';
    }
    entry += "X-GNOME-Autostart-enabled=true\n";
    return entry;
}

AutostartResult SwitchAutostart(Autostart mode, const std::filesystem::path& executable,
                                const std::filesystem::path& entryFile, const std::filesystem::path& workingDir) {
    // The outcome starts as Failed, so the early returns below need to set only the error.
    AutostartResult r;
    if (entryFile.empty()) {
        r.error = std::make_error_code(std::errc::no_such_file_or_directory);
        return r;
    }
    if (mode == Autostart::Off) {
        if (::unlink(entryFile.c_str()) == 0) {
            file_io::flushFolder(entryFile.parent_path());
            r.outcome = AutostartOutcome::Removed;
        } else if (errno == ENOENT) {
            // A missing file already is the wanted state, so it is reported without an error.
            r.outcome = AutostartOutcome::WasOff;
        } else {
            r.error = {errno, std::generic_category()};
        }
        return r;
    }
    const std::string entry = AutostartEntry(executable, workingDir);
    // Checked before the folder is created, so a path that no entry can hold leaves the disk
    // untouched.
    if (entry.empty()) {
        r.error = std::make_error_code(std::errc::illegal_byte_sequence);
        return r;
    }
    std::filesystem::create_directories(entryFile.parent_path(), r.error);
    if (r.error) return r;
    if ((r.error = writeWhole(entryFile, entry))) return r;
    r.outcome = AutostartOutcome::Written;
    return r;
}

}  // namespace core

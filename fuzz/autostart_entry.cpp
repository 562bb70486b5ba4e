// The autostart entry made for any executable path and folder: either refused, because an entry
// cannot hold the path (not UTF-8, "=" in the program's path, a control character without an
// escape), or a desktop entry with no raw control character whose Exec= reads back as the path
// and whose Path= reads back as the folder.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/autostart.h"
#include "fuzz/fuzz_check.h"
#include "sjis/reading.h"

namespace {

using fuzz::check;

// A string value with its escapes undone.
std::optional<std::string> unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size()) return std::nullopt;
        switch (value[i]) {
            case '\\':
                out += '\\';
                break;
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// One Exec argument as a launcher reads it: the value's escapes, then the quoting, then %%.
std::optional<std::string> execArgument(std::string_view value) {
    const auto plain = unescaped(value);
    if (!plain) return std::nullopt;
    std::string arg;
    if (!plain->empty() && plain->front() == '"') {
        if (plain->size() < 2 || plain->back() != '"') return std::nullopt;
        for (std::size_t i = 1; i + 1 < plain->size(); ++i) {
            char c = (*plain)[i];
            if (c == '\\') {
                c = (*plain)[++i];
                if (i + 1 == plain->size() || std::string_view("\"`$\\").find(c) == std::string_view::npos)
                    return std::nullopt;
            } else if (c == '"' || c == '`' || c == '$') {
                return std::nullopt;
            }
            arg += c;
        }
    } else {
        if (plain->find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos) return std::nullopt;
        arg = *plain;
    }
    std::string out;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        if (arg[i] == '%') {
            if (i + 1 == arg.size() || arg[i + 1] != '%') return std::nullopt;
            ++i;
        }
        out += arg[i];
    }
    return out;
}

bool rawControl(std::string_view s) {
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && c != '\t' && c != '\n' && c != '\r') || b == 0x7F) return true;
    }
    return false;
}

// The value of the one line that starts with `key`, if there is exactly one.
std::optional<std::string_view> valueOf(std::string_view entry, std::string_view key) {
    std::optional<std::string_view> found;
    while (!entry.empty()) {
        const std::size_t lf = entry.find('\n');
        const std::string_view line = entry.substr(0, lf);
        if (line.starts_with(key)) {
            if (found) return std::nullopt;
            found = line.substr(key.size());
        }
        if (lf == std::string_view::npos) break;
        entry.remove_prefix(lf + 1);
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string executable = in.ConsumeRandomLengthString(300);
    const std::string folder = in.ConsumeRemainingBytesAsString();

    const bool refusable = !sjis::codePoints(executable) || !sjis::codePoints(folder) ||
                           executable.find('=') != std::string::npos || rawControl(executable) || rawControl(folder);
    const std::string entry = core::AutostartEntry(executable, folder);
    check(entry.empty() == refusable,
          refusable ? "a path an entry cannot hold was written" : "a usable path was refused");
    if (entry.empty()) return 0;

    for (char c : entry) {
        const auto b = static_cast<unsigned char>(c);
        check((b >= 0x20 && b != 0x7F) || c == '\n', "a raw control character in the entry");
    }
    const auto exec = valueOf(entry, "Exec=");
    check(exec.has_value(), "no single Exec= line");
    check(execArgument(*exec) == executable, "Exec= does not read back as the executable");
    const auto path = valueOf(entry, "Path=");
    if (folder.empty()) {
        check(!path.has_value(), "a Path= line without a folder");
    } else {
        check(path.has_value(), "no single Path= line");
        check(unescaped(*path) == folder, "Path= does not read back as the folder");
    }
    return 0;
}

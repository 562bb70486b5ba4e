// The settings file as any editor may leave it: read it, write one value, and every other line is
// kept, the value reads back, other keys read as before, and the file written is stable (reading
// and writing it again changes nothing).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "fuzz/fuzz_check.h"
#include "sjis/sjis.h"

namespace {

using fuzz::check;

bool isBlank(char c) { return (c >= '\t' && c <= '\r') || c == '\x1A' || c == ' '; }

// A name or value as the program writes them: one line, no blanks at its ends, whole characters.
std::string oneLine(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n' && c != '\0') out += c;
    for (;;) {
        const std::size_t before = out.size();
        while (!out.empty() && isBlank(out.back())) out.pop_back();
        std::size_t b = 0;
        while (b < out.size() && isBlank(out[b])) ++b;
        out.erase(0, b);
        // A lead byte left alone at the end would take the "]" or "=" after it as its second byte.
        std::size_t last = 0;
        for (std::size_t i = 0; i < out.size(); i += sjis::charLengthAt(out, i)) last = i;
        if (last + 1 == out.size() && sjis::isLeadByte(static_cast<unsigned char>(out[last]))) out.pop_back();
        if (out.size() == before) return out;
    }
}

std::string keyOf(std::string s) {
    std::string k;
    for (char c : oneLine(s))
        if (c != '=') k += c;
    k = oneLine(k);
    if (k.empty() || k.front() == ';' || k.front() == '[') k.insert(0, "k");
    return k;
}

// Any value of one line: blanks at its ends and quotes around it read back too.
std::string valueOf(const std::string& s) {
    std::string v;
    for (char c : s)
        if (c != '\r' && c != '\n' && c != '\0') v += c;
    return v;
}

// The value as its line holds it.
std::string lineValueOf(const std::string& v) {
    const bool quoted = !v.empty() && (isBlank(v.front()) || isBlank(v.back()) ||
                                       (v.size() >= 2 && v.front() == '"' && v.back() == '"'));
    return quoted ? "\"" + v + "\"" : v;
}

// The lines of a file as the writer gives it: byte-order mark dropped, split at CR LF.
std::vector<std::string> linesOf(std::string bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        check(end != std::string::npos, "a line of the written file does not end in CR LF");
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names as the profile call compares them: ASCII letters in any case, other characters exactly.
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = sjis::charLengthAt(a, i);
        if (n == 2 ? (a[i] != b[i] || a[i + 1] != b[i + 1]) : lower(a[i]) != lower(b[i])) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = oneLine(in.ConsumeRandomLengthString(40));
    const std::string key = keyOf(in.ConsumeRandomLengthString(40));
    const std::string value = valueOf(in.ConsumeRandomLengthString(80));
    const std::string otherSection = oneLine(in.ConsumeRandomLengthString(40));
    const std::string otherKey = keyOf(in.ConsumeRandomLengthString(40));
    const std::string file = in.ConsumeRemainingBytesAsString();

    const core::ProfileFile before = core::ProfileFile::parse(file);
    const std::string canonical = before.bytes();
    check(core::ProfileFile::parse(canonical).bytes() == canonical, "reading the written file changes it");
    check((file.rfind("\xEF\xBB\xBF", 0) == 0) == (canonical.rfind("\xEF\xBB\xBF", 0) == 0),
          "the byte-order mark is not kept as it was");

    core::ProfileFile after = before;
    after.set(section, key, value);
    check(after.value(section, key) == value, "the value written does not read back");
    if (!(sameName(section, otherSection) && sameName(key, otherKey)))
        check(after.value(otherSection, otherKey) == before.value(otherSection, otherKey), "another key changed");

    const std::string written = after.bytes();
    check(core::ProfileFile::parse(written).bytes() == written, "reading the changed file changes it");
    const std::vector<std::string> old = linesOf(canonical), now = linesOf(written);
    const std::string line = key + "=" + lineValueOf(value);
    if (now.size() == old.size()) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != old[i]) {
                ++changed;
                check(now[i].ends_with("=" + lineValueOf(value)), "a line changed to another");
            }
        check(changed <= 1, "more than the key's line changed");
    } else if (now.size() == old.size() + 1) {
        std::size_t at = 0;
        while (at < old.size() && now[at] == old[at]) ++at;
        check(now[at] == line, "the added line is not the key's");
        check(std::equal(old.begin() + static_cast<std::ptrdiff_t>(at), old.end(),
                         now.begin() + static_cast<std::ptrdiff_t>(at) + 1),
              "lines after the added key changed");
    } else {
        check(now.size() == old.size() + 2, "lines were lost or added");
        check(std::equal(old.begin(), old.end(), now.begin()), "lines before the new section changed");
        check(now[old.size()] == "[" + section + "]" && now[old.size() + 1] == line,
              "the new section is not as written");
    }
    return 0;
}

// The settings file as any editor may leave it: read it, write one value, and every other line is
// kept, the value reads back, other keys read as before, and the file written is stable (reading
// and writing it again changes nothing). A value written back as it was read leaves the file as it
// was. A file in UTF-8 with its byte-order mark is written in UTF-8.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "fuzz/fuzz_check.h"
#include "sjis/reading.h"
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

// Whether the file is read as UTF-8: its mark, and UTF-8 after it.
bool isUtf8File(const std::string& file) {
    return file.rfind("\xEF\xBB\xBF", 0) == 0 && sjis::codePoints(std::string_view(file).substr(3)).has_value();
}

// A text of the program as a UTF-8 file can hold it: whole Shift-JIS characters, each the one its
// Unicode form converts back to ("?" for bytes that are none).
std::string heldInUtf8(const std::string& s) {
    std::string out = sjis::fromUtf8Lossy(sjis::toUtf8(s));
    return sjis::fromUtf8Lossy(sjis::toUtf8(out));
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
    std::string names[5];
    for (int i = 0; i < 5; ++i) names[i] = in.ConsumeRandomLengthString(i == 2 ? 80 : 40);
    const std::string file = in.ConsumeRemainingBytesAsString();
    const bool utf8 = isUtf8File(file);
    if (utf8)
        for (auto& n : names) n = heldInUtf8(n);
    const std::string section = oneLine(names[0]);
    const std::string key = keyOf(names[1]);
    const std::string value = valueOf(names[2]);
    const std::string otherSection = oneLine(names[3]);
    const std::string otherKey = keyOf(names[4]);
    auto inFile = [utf8](const std::string& s) { return utf8 ? sjis::toUtf8(s) : s; };

    const core::ProfileFile before = core::ProfileFile::parse(file);
    const std::string canonical = before.bytes();
    check(core::ProfileFile::parse(canonical).bytes() == canonical, "reading the written file changes it");
    check((file.rfind("\xEF\xBB\xBF", 0) == 0) == (canonical.rfind("\xEF\xBB\xBF", 0) == 0),
          "the byte-order mark is not kept as it was");

    if (const auto read = before.value(otherSection, otherKey)) {
        core::ProfileFile again = before;
        again.set(otherSection, otherKey, *read);
        check(again.value(otherSection, otherKey) == read, "a value written back as read does not read back");
        check(again.bytes() == canonical, "a value written back as read changes the file");
    }

    core::ProfileFile after = before;
    after.set(section, key, value);
    check(after.value(section, key) == value, "the value written does not read back");
    if (!(sameName(section, otherSection) && sameName(key, otherKey)))
        check(after.value(otherSection, otherKey) == before.value(otherSection, otherKey), "another key changed");

    const std::string written = after.bytes();
    check(core::ProfileFile::parse(written).bytes() == written, "reading the changed file changes it");
    const std::vector<std::string> old = linesOf(canonical), now = linesOf(written);
    const std::string line = inFile(key) + "=" + lineValueOf(inFile(value));
    if (now.size() == old.size()) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != old[i]) {
                ++changed;
                check(now[i].ends_with("=" + lineValueOf(inFile(value))), "a line changed to another");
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
        check(now[old.size()] == "[" + inFile(section) + "]" && now[old.size() + 1] == line,
              "the new section is not as written");
    }
    return 0;
}

#include "sjis/sjis.h"

#include <iconv.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "sjis/reading.h"

namespace sjis {
namespace {

// One conversion descriptor per direction and thread; iconv descriptors are not thread-safe.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "iconv cannot convert %s to %s\n", from, to);
            std::abort();
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as far as it can. Returns false at the first byte it cannot convert; `consumed`
    // tells how many input bytes were converted.
    bool convert(std::string_view in, std::string& out, std::size_t& consumed) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[512];
        bool ok = true;
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG) continue;
                ok = false;
                break;
            }
        }
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        consumed = in.size() - srcLeft;
        return ok;
    }

private:
    iconv_t cd_;
};

Converter& toUtf8Converter() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& fromUtf8Converter() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Code points of a text that is valid UTF-8: every byte but the continuation bytes starts one.
std::size_t codePointCount(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::size_t charLengthAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    if (isLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) return 2;
    return 1;
}

std::size_t charCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += charLengthAt(text, i)) ++n;
    return n;
}

std::size_t byteOffsetOfChar(std::string_view text, std::size_t charIndex) {
    std::size_t i = 0;
    for (std::size_t c = 0; c < charIndex && i < text.size(); ++c) i += charLengthAt(text, i);
    return i;
}

std::size_t charIndexOfByte(std::string_view text, std::size_t byteOffset) {
    std::size_t c = 0;
    for (std::size_t i = 0; i < text.size(); i += charLengthAt(text, i), ++c) {
        if (i + charLengthAt(text, i) > byteOffset) return c;
    }
    return c;
}

std::size_t findChar(std::string_view text, char c, std::size_t from) {
    for (std::size_t i = from; i < text.size(); i += charLengthAt(text, i))
        if (text[i] == c) return i;
    return std::string_view::npos;
}

std::string cutBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = 0;
    while (end < maxBytes) {
        std::size_t len = charLengthAt(text, end);
        if (end + len > maxBytes) break;
        end += len;
    }
    return std::string(text.substr(0, end));
}

std::string toUtf8(std::string_view text) {
    // ASCII reads as itself in CP932 (5C and 7E included) and is its own UTF-8: the clock's digits
    // need no converter.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    std::string out;
    out.reserve(text.size() * 3 / 2);
    while (!text.empty()) {
        std::size_t consumed = 0;
        if (toUtf8Converter().convert(text, out, consumed)) break;
        // An unconvertible character: show one replacement for it and go on after it.
        std::size_t skip = charLengthAt(text, consumed);
        // A lead byte before a byte that cannot follow it: that byte is read on its own.
        if (skip == 2 && !canFollowLead(static_cast<unsigned char>(text[consumed + 1]))) skip = 1;
        out += kReplacement;
        text.remove_prefix(consumed + skip);
    }
    return out;
}

std::optional<std::string> fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t consumed = 0;
    if (!fromUtf8Converter().convert(utf8, out, consumed)) return std::nullopt;
    // Every character Shift-JIS holds becomes one character. iconv silently drops some that it cannot
    // hold (the tag characters U+E0000 to U+E007F); a text that lost one is not held either.
    if (charCount(out) != codePointCount(utf8)) return std::nullopt;
    return out;
}

std::string fromUtf8Lossy(std::string_view utf8) {
    if (auto whole = fromUtf8(utf8)) return *whole;
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A broken sequence marks only its first byte: what follows it may be a character of its own.
        if (i + len > utf8.size() || !codePoints(utf8.substr(i, len))) len = 1;
        if (auto one = fromUtf8(utf8.substr(i, len)))
            out += *one;
        else
            out += '?';
        i += len;
    }
    return out;
}

bool canEncode(std::string_view utf8) { return fromUtf8(utf8).has_value(); }

std::string lit(std::string_view utf8) {
    auto s = fromUtf8(utf8);
    if (!s) {
        std::fprintf(stderr, "program text cannot be written in Shift-JIS: %.*s\n", static_cast<int>(utf8.size()),
                     utf8.data());
        std::abort();
    }
    return *s;
}

}  // namespace sjis

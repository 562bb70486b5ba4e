/*
 * Converts between UTF-8, code points and Shift-JIS where the byte 5C needs a choice: the memo
 * reading takes it as a yen sign. codePoints decodes and checks UTF-8, and utf8Of encodes one code
 * point. readUtf8 turns stored bytes into text under a reading, while storedForm tells which
 * character a typed one becomes once stored and read back.
 */
#include "sjis/reading.h"

#include "sjis/sjis.h"

namespace sjis {
namespace {

constexpr char32_t kYen = U'\u00A5';
constexpr char kYenByte = '\x5C';

// The first code point of a UTF-8 text that holds exactly one.
char32_t onlyCodePoint(std::string_view u) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
    // The length alone picks the form and nothing is checked, so the text must be valid. E3 81 82
    // gives 0x3000 | 0x40 | 0x02 = 0x3042.
    switch (u.size()) {
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

}  // namespace

std::optional<std::u32string> codePoints(std::string_view u) {
    std::u32string out;
    out.reserve(u.size());
    for (std::size_t i = 0; i < u.size();) {
        const auto b0 = static_cast<unsigned char>(u[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > u.size()) return std::nullopt;
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(u[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are no UTF-8.
        const char32_t least = len == 1 ? 0 : len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        // C0 AF, for example, decodes to 0x2F, below the 0x80 a two-byte form must reach, and the
        // whole text is refused.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return std::nullopt;
        out.push_back(c);
        i += len;
    }
    return out;
}

// The caller must pass a valid code point, as nothing is checked here. U+00A5 becomes C2 A5.
std::string utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string readUtf8(std::string_view bytes, Reading reading) {
    if (reading == Reading::Plain || findChar(bytes, kYenByte) == std::string_view::npos) return toUtf8(bytes);
    // The yen byte is a character of its own, never the trail byte of a double-byte one ("ソ" is 83 5C).
    static const std::string yen = utf8Of(kYen);
    std::string out;
    std::size_t from = 0;
    // The pieces between yen bytes are converted separately: 41 5C 42 gives "A", the yen sign and
    // "B". After a final yen byte the remaining piece is empty.
    for (std::size_t at = findChar(bytes, kYenByte); at != std::string_view::npos;
         at = findChar(bytes, kYenByte, from)) {
        out += toUtf8(bytes.substr(from, at - from));
        out += yen;
        from = at + 1;
    }
    out += toUtf8(bytes.substr(from));
    return out;
}

std::optional<char32_t> storedForm(char32_t c, Reading reading) {
    // Backslash and yen sign share the byte 5C, so both come back as whichever character the
    // reading gives it.
    if (c == U'\\') return reading == Reading::Memo ? kYen : U'\\';
    if (c < 0x80) return c;
    if (c == kYen) return reading == Reading::Memo ? kYen : U'\\';
    // Other characters make the round trip through Shift-JIS, and the result is what the bytes
    // read back as, which need not be c itself.
    const auto bytes = fromUtf8(utf8Of(c));
    if (!bytes) return std::nullopt;
    const std::string back = toUtf8(*bytes);
    return onlyCodePoint(back);
}

}  // namespace sjis

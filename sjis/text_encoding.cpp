#include "sjis/text_encoding.h"

#include <algorithm>
#include <string>

#include "sjis/reading.h"
#include "sjis/sjis.h"

namespace sjis {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How far a character stands from Japanese text: 0 for the characters such texts are made of,
// 1 for the rarer signs that Shift-JIS holds too, 3 for what no Japanese text holds.
int strangeness(char32_t c) {
    auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    if (c < 0x80) return 0;
    if (in(0x3000, 0x30FF) || in(0x4E00, 0x9FFF) || in(0xFF01, 0xFF9F)) return 0;  // kana, kanji, full/half width
    if (in(0x00A2, 0x00B6) || c == 0x00D7 || c == 0x00F7) return 1;                // § ° ± × ÷ …
    if (in(0x0391, 0x03C9) || in(0x0401, 0x0451)) return 1;                        // Greek, Cyrillic
    if (in(0x2010, 0x27BF) || in(0x3200, 0x33FF) || in(0x3400, 0x4DBF) || in(0xF900, 0xFAFF)) return 1;
    return 3;
}

// The strangeness of the UTF-8 reading of `bytes`, already known to be valid UTF-8.
int utf8Strangeness(const std::u32string& chars) {
    int sum = 0;
    for (char32_t c : chars) sum += strangeness(c);
    return sum;
}

// The strangeness of the Shift-JIS reading, or -1 when the bytes are not Shift-JIS. The second
// level of kanji and the extension rows are far rarer than the first level and the kana, and the
// user-defined rows (F0 to F9, read into the private use area) belong to no text at all. UTF-8
// read as Shift-JIS gives mostly these: its lead bytes E3 to E9 are second-level leads.
int shiftJisStrangeness(std::string_view bytes) {
    const std::string read = toUtf8(bytes);
    if (read.find("\xEF\xBF\xBD") != std::string::npos) return -1;
    int sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += charLengthAt(bytes, i)) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (charLengthAt(bytes, i) == 1) continue;  // ASCII or a half-width katakana
        if ((lead >= 0xF0 && lead <= 0xF9) || lead == 0xED || lead == 0xEE || lead >= 0xFA)
            sum += 3;           // user-defined, or IBM extensions by their NEC codes (rarely typed)
        else if (lead >= 0x99)  // the second level of kanji
            sum += 2;
        else if (lead == 0x87)  // NEC row 13: ① ㈱ ㍻ …
            sum += 1;
    }
    return sum;
}

}  // namespace

TextEncoding detectEncoding(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) return TextEncoding::Utf8;
    const auto chars = codePoints(bytes);
    if (!chars || std::all_of(chars->begin(), chars->end(), [](char32_t c) { return c < 0x80; }))
        return TextEncoding::ShiftJis;
    const int shiftJis = shiftJisStrangeness(bytes);
    if (shiftJis < 0) return TextEncoding::Utf8;
    return utf8Strangeness(*chars) <= shiftJis ? TextEncoding::Utf8 : TextEncoding::ShiftJis;
}

}  // namespace sjis

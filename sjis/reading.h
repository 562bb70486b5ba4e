// How a stored Shift-JIS text reads, and what a typed character turns into once stored.
//
// Nine characters are held only as a look-alike (U+00A5 YEN SIGN as 5C, U+203E OVERLINE as 7E,
// U+301C WAVE DASH as 81 60, …), so a text box must show the look-alike at once: what the box
// shows is what is stored. Memo texts read byte 5C as the yen sign, as the Japanese fonts of the
// old system drew it; there a typed backslash becomes the yen sign instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sjis {

enum class Reading {
    Plain,  // as code page 932 defines it: 5C is the backslash
    Memo,   // a memo text: 5C is the yen sign
};

// The text in UTF-8 as it reads; bytes that form no character read as U+FFFD.
std::string readUtf8(std::string_view bytes, Reading reading);

// What the character `c` reads as once stored: itself, or the look-alike that Shift-JIS keeps in
// its place; nothing when Shift-JIS cannot hold it.
std::optional<char32_t> storedForm(char32_t c, Reading reading);

// UTF-8 of one code point.
std::string utf8Of(char32_t c);

// The code points of a UTF-8 text; nothing when it is not UTF-8 (overlong forms and surrogates
// included).
std::optional<std::u32string> codePoints(std::string_view utf8);

}  // namespace sjis

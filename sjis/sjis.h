// Shift-JIS (code page 932) text: the program keeps every text in the encoding of its files and
// converts to UTF-8 only where a text meets the window system.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sjis {

// First byte of a double-byte character.
constexpr bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Whether `b` can be the second byte of a double-byte character. A lead byte before any other byte
// stands alone and that byte is a character of its own, both when a text is read and when kept
// bytes are put together again.
constexpr bool canFollowLead(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Byte length of the character that starts at byte `pos` (1 or 2; a lead byte at the very end counts 1).
std::size_t charLengthAt(std::string_view text, std::size_t pos);

// Number of characters (a double-byte character counts once).
std::size_t charCount(std::string_view text);

// Byte offset where character number `charIndex` (0-based) starts; text.size() when past the end.
std::size_t byteOffsetOfChar(std::string_view text, std::size_t charIndex);

// Character index of the character that holds byte `byteOffset`.
std::size_t charIndexOfByte(std::string_view text, std::size_t byteOffset);

// Byte offset of the first single-byte character `c` at or after byte `from` (a character
// boundary), or npos. The second byte of a double-byte character never matches, though it may
// equal `c` ("ソ" is 83 5C).
std::size_t findChar(std::string_view text, char c, std::size_t from = 0);

// The first `maxBytes` bytes, less a trailing half of a double-byte character.
std::string cutBytes(std::string_view text, std::size_t maxBytes);

// Shift-JIS to UTF-8. Bytes that do not form a CP932 character become U+FFFD.
std::string toUtf8(std::string_view text);

// UTF-8 to Shift-JIS; nothing when a character cannot be held by CP932 or the input is not UTF-8.
// Some characters are held only as a look-alike (U+00A5 YEN SIGN becomes 5C, which reads back as
// a backslash); see reading.h for what a text box must show instead.
std::optional<std::string> fromUtf8(std::string_view utf8);

// UTF-8 to Shift-JIS for a message (a path, a system's error text): every character Shift-JIS
// cannot hold, and every byte that is not UTF-8, becomes "?", so the rest still shows.
std::string fromUtf8Lossy(std::string_view utf8);

// True when every character of the UTF-8 text can be stored in Shift-JIS (as itself or as its
// look-alike); false for a character that would be dropped.
bool canEncode(std::string_view utf8);

// A text of the program itself, written in UTF-8 in the source. Such texts always convert;
// a text that does not is a programming error and aborts.
std::string lit(std::string_view utf8);

}  // namespace sjis

/*
 * Checks the round trip between stored Shift-JIS bytes and the UTF-8 text shown for editing. One
 * test passes edited text to bytesFor and compares the resulting bytes, one checks what shownUtf8
 * shows for given bytes, and one gives bytesFor malformed UTF-8. Each check builds its own
 * StoredText, so no result depends on an earlier one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sjis/sjis.h"
#include "sjis/stored_text.h"

namespace {

// ≒ has two codes: 81 E0 (JIS row 2) and 87 90 (NEC row 13); 髙 reads from ED 40 and FB FC alike.
const std::string kNecNearlyEqual = "\x87\x90";
const std::string kIbmTaka = "\xFB\xFC";

struct EditCase {
    const char* what;
    std::string stored;
    std::string edited;  // UTF-8, line breaks as LF
    // No value means the edit is refused as a whole; an empty string is a valid result, as for the
    // empty memo.
    std::optional<std::string> bytes;
};

TEST(StoredText, CharactersLeftAsTheyWereKeepTheirBytes) {
    // Trail bytes run from 40 to 7E and 80 to FC. So 83 before a typed "a" (61) would form a pair
    // and is dropped, while 82 before 7F or 83 before CR stays.
    const EditCase cases[] = {
        {"untouched", kNecNearlyEqual + "a" + kIbmTaka, "≒a髙", kNecNearlyEqual + "a" + kIbmTaka},
        {"typed in the middle", kNecNearlyEqual + kIbmTaka, "≒x髙", kNecNearlyEqual + "x" + kIbmTaka},
        {"typed at both ends", "a" + kNecNearlyEqual + "b" + kIbmTaka + "c", "X≒b髙Y",
         "X" + kNecNearlyEqual + "b" + kIbmTaka + "Y"},
        {"a twin typed anew takes the usual code", kNecNearlyEqual, "≒≒", kNecNearlyEqual + "\x81\xE0"},
        {"deleted", kNecNearlyEqual + "a", "a", "a"},
        {"line breaks as stored", "a\r\nb\rc\nd", "a\nb\nc\nd", "a\r\nb\rc\nd"},
        {"a new line break is CR LF", "a\nb", "a\nb\n", "a\nb\r\n"},
        // Kept side by side, the two would read as one CR LF.
        {"a lone CR and a lone LF brought together stay two line breaks", "x\ry\nz", "x\n\nz", "x\r\r\nz"},
        {"a lone LF and a lone CR brought together", "x\ny\rz", "x\n\nz", "x\n\rz"},
        {"damaged bytes stay while untouched",
         "x\xFD"
         "y\x82 z",
         "x\uFFFDy\uFFFD z", "x\xFDy\x82 z"},
        {"a replacement character typed anew is not held", "x\xFD", "\uFFFDx\uFFFD", std::nullopt},
        // Kept before a typed letter, the stray lead byte would turn the letter into a katakana.
        {"a stray lead byte goes before a typed character it would join", "x\x83", "x\uFFFDa", "xa"},
        {"and stays before one it cannot join", "x\x83", "x\uFFFD\n", "x\x83\r\n"},
        {"7F cannot follow a lead byte", "a\x82", "a\uFFFD\x7F", "a\x82\x7F"},
        {"a stray lead byte goes when what followed it is deleted", "\x83 ab", "\uFFFDab", "ab"},
        {"a character Shift-JIS cannot hold", "abc", "ab\U0001F600c", std::nullopt},
        {"the yen sign of a memo is 5C", "C:\x5C", "C:¥¥", "C:\x5C\x5C"},
        {"empty", "", "", ""},
        {"all new", "", "メモ\n", "\x83\x81\x83\x82\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(sjis::StoredText(c.stored).bytesFor(c.edited), c.bytes) << c.what;
}

TEST(StoredText, ShowsLineBreaksAsOneLfAndTheYenByteByItsReading) {
    EXPECT_EQ(sjis::StoredText("a\r\nb\rc\n\x5C", sjis::Reading::Memo).shownUtf8(), "a\nb\nc\n¥");
    EXPECT_EQ(sjis::StoredText("a\x5C", sjis::Reading::Plain).shownUtf8(), "a\\");
    // Here 5C is the trail byte of the pair 83 5C, so it must not turn into a yen sign.
    EXPECT_EQ(sjis::StoredText("\x83\x5C", sjis::Reading::Memo).shownUtf8(), "ソ");
    EXPECT_EQ(sjis::StoredText("\x82\r\n", sjis::Reading::Memo).shownUtf8(), "\uFFFD\n");
    // The first CR stands alone and the second pairs with the LF: two breaks, not three.
    EXPECT_EQ(sjis::StoredText("x\r\r\nz", sjis::Reading::Memo).shownUtf8(), "x\n\nz");
    EXPECT_EQ(sjis::StoredText("a\x82\x7F", sjis::Reading::Memo).shownUtf8(), "a\uFFFD\x7F");
}

TEST(StoredText, RefusesTextThatIsNotUtf8) {
    EXPECT_EQ(sjis::StoredText("a").bytesFor("a\xE3\x81"), std::nullopt);
    // C0 AF is an overlong form of "/" (2F), which UTF-8 forbids.
    EXPECT_EQ(sjis::StoredText("a").bytesFor("\xC0\xAF"), std::nullopt);
}

}  // namespace

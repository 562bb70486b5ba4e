#include <gtest/gtest.h>

#include "sjis/sjis.h"

namespace {

// "あい" in Shift-JIS: 82 A0 82 A2; "ソ" is 83 5C, whose second byte is a backslash.
const std::string kA = "\x82\xA0";
const std::string kSo = "\x83\x5C";

TEST(SjisPositions, CountsDoubleByteCharactersOnce) {
    std::string text = "a" + kA + kSo + "b";
    EXPECT_EQ(sjis::charCount(text), 4u);
    EXPECT_EQ(sjis::byteOffsetOfChar(text, 0), 0u);
    EXPECT_EQ(sjis::byteOffsetOfChar(text, 1), 1u);
    EXPECT_EQ(sjis::byteOffsetOfChar(text, 2), 3u);
    EXPECT_EQ(sjis::byteOffsetOfChar(text, 3), 5u);
    EXPECT_EQ(sjis::byteOffsetOfChar(text, 9), text.size());
    EXPECT_EQ(sjis::charIndexOfByte(text, 4), 2u);  // the trail byte belongs to character 2
}

TEST(SjisPositions, LeadByteRanges) {
    for (int b : {0x81, 0x9F, 0xE0, 0xFC}) EXPECT_TRUE(sjis::isLeadByte(static_cast<unsigned char>(b))) << b;
    for (int b : {0x80, 0xA0, 0xDF, 0xFD, 0x41, 0xB1})
        EXPECT_FALSE(sjis::isLeadByte(static_cast<unsigned char>(b))) << b;
}

TEST(SjisCut, NeverLeavesHalfACharacter) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"ab", 1, "a"},          {"a" + kA, 2, "a"},  // would cut the double-byte character in half
        {"a" + kA, 3, "a" + kA}, {kA + kA, 3, kA},
        {"abc", 10, "abc"},      {std::string(201, 'x'), 200, std::string(200, 'x')},
        {"\x82", 1, "\x82"},  // a lone lead byte at the end is one byte
    };
    for (const auto& c : cases) EXPECT_EQ(sjis::cutBytes(c.text, c.limit), c.expected) << c.text;
}

TEST(SjisConvert, RoundTripsJapanese) {
    const std::string utf8 = "ＭＳ ゴシック 令和8年 ｾﾝ ～";
    auto s = sjis::fromUtf8(utf8);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(sjis::toUtf8(*s), utf8);
    EXPECT_EQ(sjis::lit("あ"), kA);
    EXPECT_EQ(sjis::lit("ｱ"), "\xB1");  // half-width katakana is one byte
}

// CP932 reads every byte below 80 as the ASCII character (5C a backslash, 7E a tilde, as Windows
// reads them), alone or beside a byte of another range.
TEST(SjisConvert, AsciiReadsAsItself) {
    std::string all;
    for (int b = 0; b < 0x80; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(sjis::toUtf8(one), one) << b;
        all += one;
    }
    EXPECT_EQ(sjis::toUtf8(all), all);
    EXPECT_EQ(sjis::toUtf8("15:07 \\~ \xB1"), "15:07 \\~ ｱ");
    EXPECT_EQ(sjis::toUtf8("a\x80"), "a\xEF\xBF\xBD") << "80 is no ASCII: the converter reads it";
}

TEST(SjisConvert, InvalidBytesShowAsReplacementAndKeepTheRest) {
    // 0x82 0x20 is a lead byte followed by a blank; 0xFD is never valid; 0xA0 is unassigned.
    EXPECT_EQ(sjis::toUtf8("a\x82 b"), "a\xEF\xBF\xBD b");
    EXPECT_EQ(sjis::toUtf8("x\xFDy"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(sjis::toUtf8("\x82"), "\xEF\xBF\xBD");
    EXPECT_EQ(sjis::toUtf8(kA + "\xFD" + kA), "あ\xEF\xBF\xBDあ");
    // 7F (DEL) cannot follow a lead byte: it is read as itself.
    EXPECT_EQ(sjis::toUtf8("a\x82\x7F"), "a\xEF\xBF\xBD\x7F");
    EXPECT_EQ(sjis::toUtf8("\x82\x7F"
                           "b"),
              "\xEF\xBF\xBD\x7F"
              "b");
}

TEST(SjisConvert, UnencodableCharactersAreRefused) {
    EXPECT_FALSE(sjis::canEncode("emoji \xF0\x9F\x98\x80"));
    EXPECT_FALSE(sjis::canEncode("\xE4\xB8"));  // cut UTF-8
    EXPECT_FALSE(sjis::fromUtf8("한국어").has_value());
    EXPECT_TRUE(sjis::canEncode("髙橋"));  // an NEC/IBM extension character CP932 holds
}

TEST(SjisConvert, LossyConversionMarksOnlyWhatCannotBeHeld) {
    EXPECT_EQ(sjis::fromUtf8Lossy("/home/ユーザー/ﾒﾓ"), sjis::lit("/home/ユーザー/ﾒﾓ"));
    EXPECT_EQ(sjis::fromUtf8Lossy("a한b\xff"
                                  "c\xe3\x81"),
              "a?b?c??");
    EXPECT_EQ(sjis::fromUtf8Lossy("\xf0\x9f\x98\x80日本"), "?" + sjis::lit("日本"));
    // A broken sequence marks its first byte only; the bytes after it show.
    EXPECT_EQ(sjis::fromUtf8Lossy("/home/u/\xE4\x52/fusenban"), "/home/u/?R/fusenban");
    EXPECT_EQ(sjis::fromUtf8Lossy("\xF0\x9F"
                                  "ab\xC3"),
              "??ab?");
}

}  // namespace

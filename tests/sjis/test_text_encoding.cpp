#include <gtest/gtest.h>

#include <string>

#include "sjis/sjis.h"
#include "sjis/text_encoding.h"

namespace {

using sjis::TextEncoding;

// Lines of real phrase files, in UTF-8 here; each is tried in a file of its own in both encodings.
// Short lines of half-width katakana are the hard ones: in Shift-JIS they are often valid UTF-8 too.
const char* const kPhraseLines[] = {
    "ﾊｲ",
    "ﾅｼ",
    "ﾐｽ",
    "ﾎｼ",
    "ｱﾘ",
    "ﾒﾓ",
    "ｷｬﾝｾﾙ",
    "ﾃﾞｽ",
    "ｶﾞｿﾘﾝ",
    "ｺﾋﾟｰ",
    "ﾀｲﾑｽﾀﾝﾌﾟ",
    "了解",
    "至急",
    "済",
    "会議",
    "お疲れ様です。",
    "よろしくお願いします。",
    "本日は外出します",
    "電話ください",
    "折り返し",
    "打ち合わせ",
    "〒100-0001",
    "TEL:03-1234-5678 まで",
    "※要確認",
    "★重要",
    "①",
    "±5分",
    "3×4",
    "α版",
    "改行",
    "ｶﾅとかな",
    "ABCﾃｽﾄ",
};

std::string fileOf(std::string_view line) { return "[LIST0]\r\n" + std::string(line) + "\r\n"; }

TEST(TextEncoding, EachPhraseLineIsTakenForTheEncodingItIsWrittenIn) {
    for (const char* line : kPhraseLines) {
        const std::string utf8 = fileOf(line);
        const std::string shiftJis = sjis::lit(utf8);
        EXPECT_EQ(sjis::detectEncoding(utf8), TextEncoding::Utf8) << line << " in UTF-8";
        EXPECT_EQ(sjis::detectEncoding(shiftJis), TextEncoding::ShiftJis) << line << " in Shift-JIS";
    }
}

TEST(TextEncoding, AWholeFileIsTakenForItsEncoding) {
    std::string utf8 = "[LIST0]\r\n";
    for (const char* line : kPhraseLines) utf8 += std::string(line) + "\r\n";
    EXPECT_EQ(sjis::detectEncoding(utf8), TextEncoding::Utf8);
    EXPECT_EQ(sjis::detectEncoding(sjis::lit(utf8)), TextEncoding::ShiftJis);
}

TEST(TextEncoding, TheByteOrderMarkAndInvalidReadingsDecide) {
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"the byte-order mark", "\xEF\xBB\xBF[LIST0]\r\nOK\r\n", TextEncoding::Utf8},
        // With the mark even half-width katakana bytes that read as Latin letters are UTF-8.
        {"the mark before UTF-8 that looks foreign", "\xEF\xBB\xBF\xC5\xBC", TextEncoding::Utf8},
        {"plain ASCII reads the same either way", "[LIST1]\r\nBS\r\n", TextEncoding::ShiftJis},
        {"empty", "", TextEncoding::ShiftJis},
        {"no UTF-8 (a lone half-width katakana)", "[LIST0]\r\n\xB1\r\n", TextEncoding::ShiftJis},
        // あい in UTF-8 is Shift-JIS too, a second-level kanji, ゃ and ≠: the kana win.
        {"UTF-8 that is Shift-JIS of a rarer kind", "\xE3\x81\x82\xE3\x81\x84", TextEncoding::Utf8},
        {"no Shift-JIS: 7F cannot follow a lead byte", "\xE3\x81\x82\x7F", TextEncoding::Utf8},
        {"UTF-8 of a character Shift-JIS cannot hold", "[LIST0]\r\n\xF0\x9F\x98\x80\r\n", TextEncoding::Utf8},
        {"a Korean word among Japanese lines in UTF-8", "[LIST0]\r\n会議\r\n\xED\x95\x9C\xEA\xB5\xAD\r\n",
         TextEncoding::Utf8},
    };
    for (const auto& c : cases) EXPECT_EQ(sjis::detectEncoding(c.bytes), c.encoding) << c.what;
}

}  // namespace

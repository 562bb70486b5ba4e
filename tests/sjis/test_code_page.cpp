// The whole of code page 932 and the whole of Unicode through the text module: which codes read
// back differently, which characters are held only as a look-alike, which are not held at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sjis/reading.h"
#include "sjis/sjis.h"
#include "sjis/stored_text.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Every code of the page that reads as a character, in code order.
std::vector<std::string> readableCodes() {
    std::vector<std::string> codes;
    for (int b = 0; b < 256; ++b) {
        if (sjis::isLeadByte(static_cast<unsigned char>(b))) {
            for (int t = 0; t < 256; ++t) {
                std::string code{static_cast<char>(b), static_cast<char>(t)};
                if (sjis::toUtf8(code).find(kReplacement) == std::string::npos) codes.push_back(code);
            }
        } else {
            std::string code(1, static_cast<char>(b));
            if (sjis::toUtf8(code).find(kReplacement) == std::string::npos) codes.push_back(code);
        }
    }
    return codes;
}

int codeValue(const std::string& code) {
    int v = 0;
    for (unsigned char c : code) v = v * 256 + c;
    return v;
}

std::size_t codePoints(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

TEST(CodePage932, TwinCodesReadAsACharacterWhoseOwnCodeIsAnother) {
    int twins = 0;
    for (const std::string& code : readableCodes()) {
        const std::string reading = sjis::toUtf8(code);
        ASSERT_EQ(codePoints(reading), 1u) << std::hex << codeValue(code);
        const auto back = sjis::fromUtf8(reading);
        ASSERT_TRUE(back.has_value()) << std::hex << codeValue(code);
        if (*back == code) continue;
        ++twins;
        // The same character under its other code, which itself reads back unchanged.
        EXPECT_EQ(sjis::toUtf8(*back), reading) << std::hex << codeValue(code);
        EXPECT_EQ(sjis::fromUtf8(sjis::toUtf8(*back)), *back);
        const int v = codeValue(code);
        const bool known = (v >= 0x8790 && v <= 0x879C) || (v >= 0xED40 && v <= 0xEEFC) || (v >= 0xFA40 && v <= 0xFCFC);
        EXPECT_TRUE(known) << std::hex << v;
    }
    EXPECT_EQ(twins, 398);
}

TEST(CodePage932, MemosOfEveryCodeKeepTheirBytesThroughAnEdit) {
    // The whole page in memos of up to 200 bytes: unchanged, and with typing at the start, in the
    // middle and at the end, every stored byte stays as it was.
    const std::vector<std::string> codes = readableCodes();
    for (sjis::Reading reading : {sjis::Reading::Plain, sjis::Reading::Memo}) {
        for (std::size_t first = 0; first < codes.size(); first += 100) {
            std::string head, tail;
            for (std::size_t i = first; i < std::min(first + 100, codes.size()); ++i)
                (i < first + 50 ? head : tail) += codes[i];
            const sjis::StoredText text(head + tail, reading);
            EXPECT_EQ(text.bytesFor(text.shownUtf8()), head + tail) << first;

            const std::string headShown = sjis::StoredText(head, reading).shownUtf8();
            const std::string tailShown = sjis::StoredText(tail, reading).shownUtf8();
            ASSERT_EQ(headShown + tailShown, text.shownUtf8());
            EXPECT_EQ(text.bytesFor("a" + headShown + "b" + tailShown + "c"), "a" + head + "b" + tail + "c") << first;
        }
    }
}

TEST(CodePage932, AReadingOfTheWholeTextEqualsTheShownCharacters) {
    // The keeper shows what the memo windows show (5C as the yen sign), the line breaks aside.
    std::string all;
    for (const std::string& code : readableCodes())
        if (code != "\r" && code != "\n") all += code;
    EXPECT_EQ(sjis::StoredText(all, sjis::Reading::Memo).shownUtf8(), sjis::readUtf8(all, sjis::Reading::Memo));
    EXPECT_EQ(sjis::StoredText(all, sjis::Reading::Plain).shownUtf8(), sjis::toUtf8(all));
}

TEST(Unicode, EveryCharacterIsHeldAsItselfAsOneOfNineLookAlikesOrNotAtAll) {
    const std::map<char32_t, char32_t> lookAlikes = {
        {U'\u00A2', U'\uFFE0'},  // ¢ → ￠
        {U'\u00A3', U'\uFFE1'},  // £ → ￡
        {U'\u00A5', U'\\'},      // ¥ → 5C
        {U'\u00AC', U'\uFFE2'},  // ¬ → ￢
        {U'\u2014', U'\u2015'},  // — → ―
        {U'\u2016', U'\u2225'},  // ‖ → ∥
        {U'\u203E', U'~'},       // ‾ → 7E
        {U'\u2212', U'\uFF0D'},  // − → －
        {U'\u301C', U'\uFF5E'},  // 〜 → ～
    };
    std::map<char32_t, char32_t> found;
    int held = 0;
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        const std::string u = sjis::utf8Of(c);
        const auto bytes = sjis::fromUtf8(u);
        const auto form = sjis::storedForm(c, sjis::Reading::Plain);
        ASSERT_EQ(bytes.has_value(), form.has_value()) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(sjis::canEncode(u), bytes.has_value());
        if (!bytes) continue;
        ++held;
        // One character each, never nothing.
        ASSERT_EQ(sjis::charCount(*bytes), 1u) << std::hex << static_cast<unsigned>(c);
        if (*form != c) found[c] = *form;
    }
    EXPECT_EQ(found, lookAlikes);
    EXPECT_EQ(held, 9795 - 398 + 9);  // every readable code once, and the nine that borrow one
}

TEST(Unicode, TagCharactersAreNotHeldAndTakeTheirTextWithThem) {
    for (char32_t c : {U'\U000E0000', U'\U000E0001', U'\U000E0067', U'\U000E007F'}) {
        EXPECT_FALSE(sjis::canEncode(sjis::utf8Of(c))) << std::hex << static_cast<unsigned>(c);
        EXPECT_FALSE(sjis::canEncode("abc" + sjis::utf8Of(c) + "あ"));
        EXPECT_FALSE(sjis::fromUtf8("x" + sjis::utf8Of(c)).has_value());
    }
}

TEST(Reading, MemoTextsReadTheYenByteAsTheYenSign) {
    struct Case {
        std::string bytes;
        std::string plain, memo;
    };
    const Case cases[] = {
        {"C:\x5C"
         "a",
         "C:\\a", "C:¥a"},
        {"\x83\x5C\x5C", "ソ\\", "ソ¥"},  // the trail byte of ソ is no yen sign
        {"\x5C\x5C", "\\\\", "¥¥"},
        {"100\x5C\xFD", "100\\\xEF\xBF\xBD", "100¥\xEF\xBF\xBD"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sjis::readUtf8(c.bytes, sjis::Reading::Plain), c.plain);
        EXPECT_EQ(sjis::readUtf8(c.bytes, sjis::Reading::Memo), c.memo);
    }
    EXPECT_EQ(sjis::storedForm(U'\\', sjis::Reading::Memo), U'\u00A5');
    EXPECT_EQ(sjis::storedForm(U'\u00A5', sjis::Reading::Memo), U'\u00A5');
    EXPECT_EQ(sjis::storedForm(U'\u00A5', sjis::Reading::Plain), U'\\');
    EXPECT_EQ(sjis::storedForm(U'\U0001F600', sjis::Reading::Memo), std::nullopt);
}

}  // namespace

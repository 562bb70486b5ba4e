#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/day_counts.h"
#include "core/program.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"

namespace {

struct DayCounts : ::testing::Test, fusen_test::FixedProgram {
    DayCounts() { clock.set(1995, 5, 3, 15, 7); }
    // UTF-8 in, UTF-8 out; Shift-JIS in between.
    std::string expand(const char* text) { return sjis::toUtf8(core::ExpandDayCounts(program, sjis::lit(text))); }
};

TEST_F(DayCounts, ExamplesWithTheDefaultTexts) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"{1995/5/10}", "あと7日"},
        {"due {1995/4/30}", "due 3日経過"},
        {"{1995/5/3}", "当日"},
        {"{x}{1995/5/10}", "{x}{1995/5/10}"},
        {"{1995/5/2} {1995/5/4}", "1日経過 あと1日"},
        {"no braces at all", "no braces at all"},
        {"", ""},
        {"a{}{1995/5/10}", "a{}{1995/5/10}"},
        {"{1995/5/10} {", "あと7日 {"},
        {"{1995/5/10} }{", "あと7日 }{"},
        {"{1995/5/10", "{1995/5/10"},
        {"締切{1995/5/10}、会議{平成7年5月1日}", "締切あと7日、会議2日経過"},
        {"{R8/12/25}", "あと11559日"},
        {"{5/4}", "あと1日"},  // the current year
        {"{1995/2/30} {1995/5/10}", "{1995/2/30} {1995/5/10}"},
        {"{{1995/5/10}", "{{1995/5/10}"},  // the group is "{1995/5/10", no date
        {"{1994/5/3}", "365日経過"},
    };
    for (const auto& c : cases) EXPECT_EQ(expand(c.stored), c.shown) << c.stored;
}

TEST_F(DayCounts, TheUsersWording) {
    auto& d = program.settings.Default;
    d.Nokori = sjis::lit("残り@日(@)");  // only the first "@" gets the number
    d.Keika = sjis::lit("経過");         // no "@": inserted whole
    d.Today = sjis::lit("今日@");
    EXPECT_EQ(expand("{1995/5/10}|{1995/5/1}|{1995/5/3}|{1995/5/4}"), "残り7日(@)|経過|今日0|残り1日(@)");
    d.Nokori.clear();
    EXPECT_EQ(expand("[{1995/5/10}]"), "[]");
}

TEST_F(DayCounts, AWordHoldingAPlaceholderIsShownAsItIs) {
    auto& d = program.settings.Default;
    d.Today = "{1995/5/3}";  // would expand into itself for ever
    d.Nokori = "{x}@";
    EXPECT_EQ(expand("{1995/5/3}"), "{1995/5/3}");
    EXPECT_EQ(expand("{1995/5/3}{1995/5/3} {1995/5/4}"), "{1995/5/3}{1995/5/3} {x}1");
    d.Keika = "{1995/5/1}";  // an elapsed text naming a date two days back
    EXPECT_EQ(expand("{1995/5/1}/{1995/5/1}"), "{1995/5/1}/{1995/5/1}");
}

TEST_F(DayCounts, CharactersWhoseSecondByteLooksLikeABrace) {
    // 82 7B and 82 7D are double-byte characters whose second bytes are "{" and "}"; 81 40 (the
    // full-width blank) has "@" as its second byte.
    const std::string fakeOpen = "\x82\x7B", fakeClose = "\x82\x7D";
    const std::string date = "{1995/5/10}";
    EXPECT_EQ(core::ExpandDayCounts(program, fakeOpen + "1995/5/10" + fakeClose), fakeOpen + "1995/5/10" + fakeClose);
    const std::string within = std::string("{") + "1995/5/10" + fakeClose + "}";  // the date is "1995/5/10" + 82 7D
    EXPECT_EQ(core::ExpandDayCounts(program, within), within);
    program.settings.Default.Nokori = sjis::lit("　@日");
    EXPECT_EQ(sjis::toUtf8(core::ExpandDayCounts(program, fakeOpen + date)), sjis::toUtf8(fakeOpen) + "　7日");
}

TEST_F(DayCounts, BrokenBytesAroundAndInsideBraces) {
    struct Case {
        std::string stored, shown;
    };
    const Case cases[] = {
        {"\x82{1995/5/10}", "\x82{1995/5/10}"},  // the lead byte takes the "{"
        {"\xFF{1995/5/10}\xFF", "\xFF" + sjis::lit("あと7日") + "\xFF"},
        {"{1995/5/10\x82}", "{1995/5/10\x82}"},  // the lead byte takes the "}"
        {"{1995\x80/5/10}", "{1995\x80/5/10}"},
        {"{1995/5/10}\x82", sjis::lit("あと7日") + "\x82"},  // a lead byte at the very end
        {std::string("{1995/5/10}\x00{1995/5/2}", 22),
         sjis::lit("あと7日") + std::string(1, '\0') + sjis::lit("1日経過")},
    };
    for (const auto& c : cases) EXPECT_EQ(core::ExpandDayCounts(program, c.stored), c.shown);
}

TEST_F(DayCounts, TwoHundredBytesOfBraces) {
    std::string braces;
    for (int i = 0; i < 100; ++i) braces += i % 2 ? "}{" : "{}";
    EXPECT_EQ(core::ExpandDayCounts(program, braces), braces);
    std::string dates;
    while (dates.size() + 11 <= 200) dates += "{1995/5/10}";
    std::string expected;
    for (std::size_t i = 0; i < dates.size() / 11; ++i) expected += sjis::lit("あと7日");
    EXPECT_EQ(core::ExpandDayCounts(program, dates), expected);
    std::string opens(200, '{');
    EXPECT_EQ(core::ExpandDayCounts(program, opens), opens);
    std::string nested = std::string(99, '{') + "1995/5/10" + std::string(92, '}');
    EXPECT_EQ(core::ExpandDayCounts(program, nested), nested);
}

TEST_F(DayCounts, DisplayTextTrimsFirst) {
    EXPECT_EQ(sjis::toUtf8(core::DisplayText(program, sjis::lit("残り{1995/5/10}  \r\n\r\n"))), "残りあと7日");
    EXPECT_EQ(sjis::toUtf8(core::DisplayText(program, sjis::lit("a\r\n{1995/5/3} \r\n"))), "a\r\n当日");
    // A placeholder broken by the trimming: "{" left at the end.
    EXPECT_EQ(core::DisplayText(program, "x {  "), "x {");
}

TEST_F(DayCounts, CountsFollowTheClock) {
    clock.set(2019, 4, 30);
    EXPECT_EQ(expand("{2019/5/1}"), "あと1日");
    clock.set(2019, 5, 1);
    EXPECT_EQ(expand("{2019/5/1}"), "当日");
    clock.set(2020, 3, 1);
    EXPECT_EQ(expand("{2020/2/28}"), "2日経過");  // across a leap day
    EXPECT_EQ(expand("{12/31}"), "あと305日");
}

// Random soups of braces, dates, "@" and broken bytes: the expansion always ends, and as the
// texts it inserts hold no brace, it never adds one.
TEST_F(DayCounts, RandomTextsEndWithoutNewBraces) {
    const std::string pieces[] = {"{",        "}",        "{1995/5/10}", "{5/3}",         "@",       "a", "\x82",
                                  "\x82\x7B", "\x81\x40", "\xFF",        sjis::lit("年"), "{H7/5/1}"};
    auto braces = [](const std::string& t) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < t.size(); i += sjis::charLengthAt(t, i)) n += t[i] == '{';
        return n;
    };
    std::mt19937 random(4);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
        const std::string shown = core::ExpandDayCounts(program, text);
        ASSERT_LE(braces(shown), braces(text)) << text;
        // Up to the first "{" nothing changes.
        const std::size_t first = text.find('{');
        ASSERT_EQ(shown.substr(0, std::min(first, shown.size())), text.substr(0, std::min(first, text.size())));
    }
}

}  // namespace

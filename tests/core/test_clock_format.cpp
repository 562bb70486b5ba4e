#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/clock_format.h"
#include "core/program.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"

namespace {

struct ClockFormat : ::testing::Test, fusen_test::FixedProgram {
    ClockFormat() {
        clock.set(1995, 5, 3, 15, 7, 9);
        system.memory = 12'300'000;
        system.gdiPercent = 45;
        system.userPercent = 60;
    }
    std::string render(const char* tmpl) { return sjis::toUtf8(core::FormatClock(program, sjis::lit(tmpl))); }
};

TEST_F(ClockFormat, ExamplesOfWednesdayThirdOfMay1995) {
    struct Case {
        const char* tmpl;
        const char* text;
    };
    const Case cases[] = {
        {"{yyyy/m/d ddd hh:nn}", "1995/5/3 Wed 15:07"},
        {"{yy/mm/dd dddd hh:nn}", "95/05/03 Wednesday 15:07"},
        {"{ge/m/d ddd hh:nn}", "H7/5/3 Wed 15:07"},
        {"{ggge年m月d日(aaa) h時n分}", "平成7年5月3日(水) 15時7分"},
        {"{m/d ddd AM/PMh:nn}", "5/3 Wed PM3:07"},
        {"{gggge年m月d日(aaa)}", "平成7年5月3日(水)"},
        {"{mr}M G:{gr} U:{ur}", "12.3M G:45 U:60"},
        {"{h:n:s hh:nn:ss}", "15:7:9 15:07:09"},
        {"{gg ee aaaa}", "平 07 水曜日"},
        {"{am/pm hh}", "pm 03"},
        {"{yyyyy dddddd}", "1995y Wednesday03"},  // longest match first, then what is left
        {"clock: ", "clock: "},
        {"", ""},
        {"ab{}cd{yyyy}", "ab{}cd{yyyy}"},
        {"{yyyy}{", "1995{"},
        {"{yyyy}}", "1995}"},
        {"{yyyy} {x", "1995 {x"},
        {"{{yyyy}", "{1995"},  // the group "{yyyy" leaves a "{" that meets no "}" afterwards
        {"{{m}}", "5"},        // ... or that opens a group again: "{5}"
        {"{mr }", "5r "},      // "mr" only as the whole group
        {"{MR}", "MR"},
        {"{Wed}", "W73"},        // "W" has no meaning and is copied; "e" and "d" do
        {"a}{yyyy}", "a}1995"},  // a "}" before the group closes nothing
        {"{yyy}", "95y"},        // three y are two and one
    };
    for (const auto& c : cases) EXPECT_EQ(render(c.tmpl), c.text) << c.tmpl;
}

TEST_F(ClockFormat, EraOfTheDayAndTheTwelveHourClock) {
    struct Case {
        int y, m, d, h;
        const char* text;
    };
    const Case cases[] = {
        {1912, 7, 29, 0, "M45 明治45年 AM12"},   {1912, 7, 30, 11, "T1 大正1年 AM11"},
        {1926, 12, 24, 12, "T15 大正15年 PM12"}, {1926, 12, 25, 13, "S1 昭和1年 PM1"},
        {1989, 1, 7, 23, "S64 昭和64年 PM11"},   {1989, 1, 8, 0, "H1 平成1年 AM12"},
        {2019, 4, 30, 9, "H31 平成31年 AM9"},    {2019, 5, 1, 9, "R1 令和1年 AM9"},
        {2026, 12, 20, 21, "R8 令和8年 PM9"},
    };
    for (const auto& c : cases) {
        clock.set(c.y, c.m, c.d, c.h);
        EXPECT_EQ(render("{ge gggge年 AM/PMh}"), c.text);
    }
    clock.set(2026, 12, 20, 0, 5);
    EXPECT_EQ(render("{hh:nn}"), "00:05");  // without AM/PM: 24-hour clock
}

TEST_F(ClockFormat, FreeMemoryFigures) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.0"},
        {49'999, "0.0"},
        {50'000, "0.1"},  // rounded to one decimal
        {12'349'999, "12.3"},
        {12'350'000, "12.4"},
        {999'960'000, "1000.0"},
        {-1, "4295.0"},  // a negative 32-bit reading counts as unsigned
        {-2'147'483'648LL, "2147.5"},
        {17'179'869'184LL, "17179.9"},  // 16 GiB: the real figure, not wrapped at 4 GiB
    };
    for (const auto& c : cases) {
        fusen_test::FixedSystemInfo info(c.bytes, 0, 100);
        program.services.system = &info;
        EXPECT_EQ(render("{mr}"), c.text) << c.bytes;
        EXPECT_EQ(render("{gr}/{ur}"), "0/100");
    }
}

TEST_F(ClockFormat, DoubleByteCharactersAreNeverTakenForLetters) {
    // ソ (83 5C) and ポ (83 7C) end in ASCII bytes; ヤ (83 84) ... and many kanji have a second
    // byte in 61..7A, a lowercase letter: 83 64 is デ ("d"), 83 6D is ノ ("m"), 83 79 is ペ ("y"),
    // 83 73 is ピ ("s"), 83 6E is ハ ("n"), 83 68 is ド ("h"), 83 67 is ト ("g"), 83 65 is テ ("e").
    EXPECT_EQ(render("{デノペピハドトテ}"), "デノペピハドトテ");
    EXPECT_EQ(render("{ソポ yyyy}"), "ソポ 1995");
    // 82 7B and 82 7D end in "{" and "}": they open and close nothing.
    const std::string fake = std::string("\x82\x7B") + "yyyy" + "\x82\x7D";
    EXPECT_EQ(core::FormatClock(program, fake), fake);
    EXPECT_EQ(core::FormatClock(program, "{" + fake + "}"), std::string("\x82\x7B") + "1995" + "\x82\x7D");
    // "A" as a second byte (83 41 is ア) does not start "AM/PM".
    EXPECT_EQ(render("{アM/PM h}"), "アM/PM 15");
}

TEST_F(ClockFormat, BrokenBytesInAndAroundGroups) {
    struct Case {
        std::string tmpl, text;
    };
    const Case cases[] = {
        {"\x82{yyyy}", "\x82{yyyy}"},  // the lead byte takes the "{"
        {"{yyyy\x82}", "{yyyy\x82}"},  // ... or the "}"
        {"{yyyy}\x82", "1995\x82"},    // a lead byte at the very end
        {"\xFF{yyyy}\x80",
         "\xFF"
         "1995\x80"},
        {"{\x80m\xFF}",
         "\x80"
         "5\xFF"},
        {std::string("{m}\x00{d}", 7), std::string("5\x00"
                                                   "3",
                                                   3)},
    };
    for (const auto& c : cases) EXPECT_EQ(core::FormatClock(program, c.tmpl), c.text);
}

TEST_F(ClockFormat, TwoHundredBytesOfBraces) {
    std::string braces;
    for (int i = 0; i < 100; ++i) braces += i % 2 ? "}{" : "{}";
    EXPECT_EQ(core::FormatClock(program, braces), braces);
    std::string groups;
    std::string expected;
    while (groups.size() + 3 <= 200) {
        groups += "{d}";
        expected += "3";
    }
    EXPECT_EQ(core::FormatClock(program, groups), expected);
    const std::string opens = std::string(190, '{') + "m" + std::string(9, '}');
    EXPECT_EQ(core::FormatClock(program, opens), std::string(181, '{') + "5");
}

TEST_F(ClockFormat, EachGroupReadsTheClock) {
    struct TickingClock final : core::Clock {
        mutable int calls = 0;
        core::DateTime now() const override {
            ++calls;
            return core::DateTime{1995, 5, 3, 15, 7, calls, 4};
        }
    } ticking;
    program.services.clock = &ticking;
    EXPECT_EQ(core::FormatClock(program, "{s}-{s}-{s}"), "1-2-3");
}

// Random templates of braces, tokens and broken bytes: rendering always ends and never adds a brace.
TEST_F(ClockFormat, RandomTemplatesEndWithoutNewBraces) {
    const std::string pieces[] = {"{",    "}",        "{yyyy}",   "{mr}", "AM/PM",         "d",   "g",
                                  "\x82", "\x82\x7B", "\x83\x5C", "\xFF", sjis::lit("年"), "{ur}"};
    auto braces = [](const std::string& t) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < t.size(); i += sjis::charLengthAt(t, i)) n += t[i] == '{';
        return n;
    };
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) {
        std::string tmpl;
        const int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) tmpl += pieces[random() % std::size(pieces)];
        ASSERT_LE(braces(core::FormatClock(program, tmpl)), braces(tmpl)) << tmpl;
    }
}

}  // namespace

namespace {

using core::ClockUnit;

// What the text was made from decides when it can change: the finest of its tokens, as the
// renderer met them (a group left unexpanded counts for nothing, a group re-read counts).
TEST_F(ClockFormat, TellsTheFinestUnitTheTextWasMadeFrom) {
    struct Case {
        const char* tmpl;
        ClockUnit unit;
    };
    const Case cases[] = {
        {"{gggge年m月d日(aaa)}", ClockUnit::Day},
        {"{yyyy/m/d ddd hh:nn}", ClockUnit::Minute},
        {"{hh:nn:ss}", ClockUnit::Second},
        {"{mr}M G:{gr} U:{ur}", ClockUnit::Second},
        {"{yyyy}/{ur}", ClockUnit::Second},
        {"{m/d ddd AM/PMh}", ClockUnit::Hour},
        {"{AM/PM}", ClockUnit::HalfDay},
        {"{am/pm}", ClockUnit::HalfDay},
        {"{y}", ClockUnit::Never},  // a lone "y" is copied
        {"clock", ClockUnit::Never},
        {"ab{}cd{ss}", ClockUnit::Never},  // the rendering stops at the empty group
        {"{yyyy} {ss", ClockUnit::Day},    // an open group is not rendered
        {"{{}ss}", ClockUnit::Second},     // "{" rendered, then "{ss}" read again
        {"{Wed}", ClockUnit::Day},         // "e" and "d" are tokens
    };
    for (const auto& c : cases) {
        ClockUnit unit = ClockUnit::Second;
        core::FormatClock(program, sjis::lit(c.tmpl), unit);
        EXPECT_EQ(unit, c.unit) << c.tmpl;
    }
}

// The promise the bar's timer sleeps on: a text reads the same until its unit next starts.
TEST_F(ClockFormat, TextStaysTheSameUntilItsUnitNextStarts) {
    const std::string pieces[] = {"{yyyy}",  "{hh}",   "{AM/PMh}", "{n}", "{ss}", "{Thu}", "{{}",   "}",
                                  "{am/pm}", "{dddd}", "{gge}",    " ",   "{",    "{mr}",  "{aaa}", "{{m}}"};
    std::mt19937 random(11);
    for (int n = 0; n < 3000; ++n) {
        std::string tmpl;
        const int length = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < length; ++i) tmpl += pieces[random() % std::size(pieces)];
        // Any moment of 1988..1991 (an era changed in January 1989).
        const std::int64_t from = core::LocalMilliseconds(fusen_test::FixedClock::at(1988, 1, 1));
        const std::int64_t ms = from + static_cast<std::int64_t>(random() % (4LL * 365 * 86'400'000));
        clock.set(core::LocalDateTime(ms));
        ClockUnit unit;
        const std::string text = core::FormatClock(program, tmpl, unit);
        const core::DateTime next = core::NextStartOf(unit, clock.now());
        clock.set(core::LocalDateTime(core::LocalMilliseconds(next) - 1));
        ASSERT_EQ(core::FormatClock(program, tmpl), text) << tmpl << " until " << core::LocalMilliseconds(next);
    }
}

}  // namespace

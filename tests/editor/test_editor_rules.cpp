// The editor's rules without its window: the text limit's states, the font-size box, the swatch
// title and the time stamp.
#include <gtest/gtest.h>

#include "editor/editor_rules.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"

namespace {

using editor::TextState;

// The limit counts inclusively: 199 and 200 are still Filled, and 201 is the first count that
// gives TooLong. Empty is a state of its own because the OK and Continue buttons depend on having
// a text.
TEST(TextChange, EmptyFilledAndOverTheLimit) {
    EXPECT_EQ(editor::TextChangeRule(0), TextState::Empty);
    EXPECT_EQ(editor::TextChangeRule(1), TextState::Filled);
    EXPECT_EQ(editor::TextChangeRule(199), TextState::Filled);
    EXPECT_EQ(editor::TextChangeRule(200), TextState::Filled);
    EXPECT_EQ(editor::TextChangeRule(201), TextState::TooLong);
}

TEST(FontSizeBox, TakesTheLeadingNumberRoundedOrTheDefault) {
    struct Case {
        const char* text;
        int size;
        bool replaced;
    };
    // A size is accepted when it lies in 1 to 99 after rounding, so the order of rounding and
    // range check matters: "0.5" becomes 0 and "99.5" becomes 100, and both give way to the
    // default, while "99.4" stays 99. Leading blanks and trailing letters are passed over (" 14pt"
    // gives 14). The exponent of "1e400" is not read as part of the number, which leaves 1.
    const Case cases[] = {
        {"0", 16, true},     {"1", 1, false},      {"99", 99, false},   {"100", 16, true},
        {"abc", 16, true},   {"", 16, true},       {"12.5", 12, false}, {"13.5", 14, false},
        {"0.5", 16, true},   {"1.5", 2, false},    {"99.4", 99, false}, {"99.5", 16, true},
        {"-3", 16, true},    {" 14pt", 14, false}, {"9x", 9, false},    {"99999999999999999999999", 16, true},
        {"1e400", 1, false}, {".", 16, true},
    };
    for (const Case& c : cases) {
        const editor::FontSizeEntry e = editor::FontSizeRule(c.text, 16);
        EXPECT_EQ(e.size, c.size) << '"' << c.text << '"';
        EXPECT_EQ(e.replaced, c.replaced) << '"' << c.text << '"';
    }
}

// A tie goes to the even neighbour on both sides of zero, so 12.5 goes down and 13.5 goes up. The
// values 12.49 and 12.51 show that anything off the tie rounds to the nearest number.
TEST(FontSizeBox, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(editor::RoundHalfEven(12.5), 12);
    EXPECT_EQ(editor::RoundHalfEven(13.5), 14);
    EXPECT_EQ(editor::RoundHalfEven(12.49), 12);
    EXPECT_EQ(editor::RoundHalfEven(12.51), 13);
    EXPECT_EQ(editor::RoundHalfEven(-2.5), -2);
}

TEST(SwatchTitle, OnlyIntoAnEmptyMemoAndOnlyWhatFollowsTheColon) {
    struct Case {
        std::int16_t option;
        bool empty;
        const char* name;
        const char* title;  // nullptr: nothing written
    };
    // The first colon splits the name, so "仕事:a:b" keeps its second colon in the title. A name
    // that ends in the colon gives a title that is present but empty, which is a different result
    // from having no title.
    const Case cases[] = {
        {-1, true, "仕事:会議の準備", "会議の準備"},
        {-1, true, "仕事:a:b", "a:b"},
        {-1, true, ":見出し", "見出し"},
        {-1, true, "仕事:", ""},
        {-1, true, "仕事", nullptr},
        {-1, true, "仕事：全角", nullptr},  // only the half-width colon counts
        {-1, false, "仕事:会議", nullptr},  // a text is never replaced
        {0, true, "仕事:会議", nullptr},    // the option is off
    };
    for (const Case& c : cases) {
        const auto t = editor::SwatchTitle(c.option, c.empty, sjis::lit(c.name));
        if (!c.title) {
            EXPECT_FALSE(t) << c.name;
        } else {
            // This has to be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(t) << c.name;
            EXPECT_EQ(sjis::toUtf8(*t), c.title) << c.name;
        }
    }
}

TEST(TimeStamp, StartsAnEmptyMemoOrTakesALineOfItsOwn) {
    fusen_test::FixedProgram f(".", fusen_test::kExampleDay);
    // The stamp uses the CR LF of the stored text and ends with a break, so that typing goes on
    // below it. The flag says whether the memo is empty, and a memo with text gets one more break
    // in front.
    EXPECT_EQ(editor::TimeStampInsertion(f.program, true), "H7/5/3 WED 15:07\r\n");
    EXPECT_EQ(editor::TimeStampInsertion(f.program, false), "\r\nH7/5/3 WED 15:07\r\n");
}

}  // namespace

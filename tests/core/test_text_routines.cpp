#include <gtest/gtest.h>

#include "core/text_routines.h"

namespace {

TEST(TrimTrailing, StripsOnlyTrailingBlanksAndLineBreaks) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"abc  \r\n", "abc"},
        {"   ", ""},
        {"", ""},
        {"a b\r\nc\r\n\r\n  ", "a b\r\nc"},
        {"\x83\x5C ", "\x83\x5C"},  // a double-byte character whose trail byte is a backslash
        {"x\t", "x\t"},             // a tab is not a blank
    };
    for (const auto& c : cases) EXPECT_EQ(core::TrimTrailing(c.in), c.out) << c.in;
}

TEST(FontSizes, SixteenStandardSizesWithoutLeadingZero) {
    const std::vector<std::string> expected = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                               "20", "22", "24", "26", "28", "36", "48", "72"};
    EXPECT_EQ(core::FontSizeItems(), expected);
}

}  // namespace

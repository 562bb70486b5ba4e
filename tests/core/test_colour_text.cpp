/*
 * Checks the text form of a colour in both directions, and that the number used for drawing agrees
 * with the fields read from the same text, clamping included.
 */
#include <gtest/gtest.h>

#include "core/colour_text.h"

namespace {

TEST(ColourText, ThreeDigitFieldsBlankSeparated) {
    EXPECT_EQ(core::ColourText({5, 128, 255}), "005 128 255");
    EXPECT_EQ(core::ColourText({0, 0, 0}), "000 000 000");
    EXPECT_EQ(core::ColourText({300, -1, 7}), "255 000 007");  // what a colour can hold
}

TEST(ColourText, FieldsReadBackWhatWasWrittenForEveryComponentValue) {
    for (int v = 0; v <= 255; ++v) {
        // The three fields differ for nearly every v, so swapped fields show up: 200 gives 200, 55
        // and 66.
        const std::array<int, 3> fields = {v, 255 - v, v / 3};
        EXPECT_EQ(core::ColourFields(core::ColourText(fields)), fields) << v;
    }
}

TEST(ColourText, FieldsOfStoredTextsAreTheComponentsDrawn) {
    struct Case {
        const char* text;
        std::array<int, 3> fields;
    };
    const Case cases[] = {
        {"300 000 999", {255, 0, 255}},
        {"-20 010 020", {0, 10, 20}},
        {"255 128", {255, 128, 0}},
        {"abc", {0, 0, 0}},
        {"", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::ColourFields(c.text), c.fields) << c.text;
        const std::uint32_t drawn = core::TextToColor(c.text);
        // The first field sits in the lowest byte: 255, 128, 0 gives 0x0080FF.
        EXPECT_EQ(drawn, static_cast<std::uint32_t>(c.fields[0] | c.fields[1] << 8 | c.fields[2] << 16)) << c.text;
    }
}

}  // namespace

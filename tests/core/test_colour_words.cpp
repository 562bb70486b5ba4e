#include <gtest/gtest.h>

#include <string>

#include "core/colour_text.h"
#include "core/colour_words.h"
#include "core/starter_palette.h"
#include "sjis/sjis.h"

namespace {

std::uint32_t rgb(int r, int g, int b) { return core::TextToColor(core::ColourText({r, g, b})); }

TEST(ColourWords, EachColourHasItsEverydayWord) {
    struct Case {
        std::array<int, 3> rgb;
        const char* noun;
    };
    const Case cases[] = {
        // greys by lightness, also a grey with a trace of colour
        {{0, 0, 0}, "黒"},
        {{20, 30, 25}, "黒"},
        {{64, 64, 64}, "濃い灰色"},
        {{128, 128, 128}, "灰色"},
        {{210, 210, 215}, "灰色"},
        {{255, 255, 255}, "白"},
        {{250, 250, 240}, "白"},
        // the pure hues and either side of their borders
        {{255, 0, 0}, "赤"},
        {{192, 0, 0}, "赤"},
        {{255, 0, 40}, "赤"},
        {{255, 128, 0}, "橙色"},
        {{255, 255, 0}, "黄色"},
        {{128, 255, 0}, "黄緑"},
        {{0, 255, 0}, "緑"},
        {{0, 128, 0}, "緑"},
        {{0, 255, 255}, "水色"},
        {{0, 0, 255}, "青"},
        {{128, 0, 255}, "紫"},
        {{255, 0, 255}, "赤紫"},
        // pale and dark ones with a word of their own
        {{255, 200, 220}, "桃色"},
        {{180, 230, 255}, "水色"},
        {{180, 255, 180}, "薄緑"},
        {{220, 210, 255}, "薄紫"},
        {{255, 220, 170}, "薄橙"},
        {{255, 255, 160}, "黄色"},
        {{128, 64, 0}, "茶色"},
        {{0, 0, 128}, "紺"},
        {{0, 80, 0}, "深緑"},
        {{0, 128, 128}, "青緑"},
        {{128, 0, 0}, "赤"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(core::ColourWordOf(rgb(c.rgb[0], c.rgb[1], c.rgb[2])).noun, c.noun)
            << c.rgb[0] << " " << c.rgb[1] << " " << c.rgb[2];
}

TEST(ColourWords, ASchemeReadsAsItsGroundAndItsLetters) {
    EXPECT_EQ(core::ColoursInWords(rgb(255, 255, 160), rgb(0, 0, 0)), sjis::lit("黄色の地に黒い文字"));
    EXPECT_EQ(core::ColoursInWords(rgb(255, 255, 255), rgb(192, 0, 0)), sjis::lit("白の地に赤い文字"));
    EXPECT_EQ(core::ColoursInWords(rgb(0, 0, 0), rgb(0, 255, 0)), sjis::lit("黒の地に緑の文字"));
}

TEST(ColourWords, ASchemeIsHeardByItsNameOrItsNumber) {
    const std::uint32_t yellow = rgb(255, 255, 160), black = 0;
    EXPECT_EQ(core::SchemeSpokenName(1, sjis::lit("黄色"), yellow, black), sjis::lit("黄色、黄色の地に黒い文字"));
    EXPECT_EQ(core::SchemeSpokenName(3, "", yellow, black), sjis::lit("配色 3、黄色の地に黒い文字"));
    EXPECT_EQ(core::SchemeSpokenName(2, sjis::lit("仕事:会議"), yellow, black),
              sjis::lit("仕事:会議、黄色の地に黒い文字"));
}

// The first palette a user sees: the words must tell its eight schemes apart where their colours
// differ, and agree with the names they were given.
TEST(ColourWords, TheStarterPaletteIsHeardAsItLooks) {
    const char* const expected[] = {
        "黄色の地に黒い文字", "薄緑の地に黒い文字", "水色の地に黒い文字", "桃色の地に黒い文字",
        "薄橙の地に黒い文字", "白の地に赤い文字",   "薄紫の地に黒い文字", "灰色の地に濃い灰色の文字",
    };
    for (int i = 0; i < 8; ++i) {
        const core::StarterScheme& s = core::kStarterPalette[i];
        EXPECT_EQ(core::ColoursInWords(core::TextToColor(s.back), core::TextToColor(s.fore)), sjis::lit(expected[i]))
            << s.name;
    }
}

}  // namespace

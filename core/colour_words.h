// Colours in words, for a screen reader: a swatch is heard as "黄色の地に黒い文字", not as three
// numbers. The words are the everyday ones; two colours that look alike get the same word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

struct ColourWord {
    const char* noun;         // UTF-8: "黄色", "緑"
    const char* attributive;  // UTF-8, before a noun: "黄色い", "緑の"
};

// The word for a colour (red | green << 8 | blue << 16): black, white and grey by lightness when
// the colour is nearly grey, otherwise its hue, with a word of its own for a pale or a dark one
// where the language has one (桃色, 水色, 紺).
ColourWord ColourWordOf(std::uint32_t color);

// "黄色の地に黒い文字", Shift-JIS.
std::string ColoursInWords(std::uint32_t back, std::uint32_t fore);

// What a reader hears of colour scheme `index` (1..8): its name, or "配色 3" when it has none, and
// its colours in words: "黄色、黄色の地に黒い文字". Shift-JIS.
std::string SchemeSpokenName(int index, std::string_view name, std::uint32_t back, std::uint32_t fore);

}  // namespace core

// Colour texts of the settings file: three three-digit decimal fields, red, green and blue,
// separated by single blanks ("255 128 000").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Red, green and blue of a colour text: characters 1-3, 5-7 and 9-11, each read as an integer the
// way the program reads numbers (a field that is no number counts 0). Fields are limited to
// 0..255, so "300 000 000" is the red that a colour can hold, as it is drawn.
std::array<int, 3> ColourFields(std::string_view colourText);

// The colour text of three components, each with three digits: {5, 128, 255} -> "005 128 255".
// Components are limited to 0..255.
std::string ColourText(const std::array<int, 3>& fields);

// "255 128 000" -> red | green << 8 | blue << 16, from the fields above.
std::uint32_t TextToColor(std::string_view colourText);

}  // namespace core

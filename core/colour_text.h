// Colour texts of the settings file: three three-digit decimal fields, red, green and blue,
// separated by single blanks ("255 128 000").
#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// "255 128 000" -> red | green << 8 | blue << 16: characters 1-3, 5-7 and 9-11, each read as an
// integer the way the program reads numbers (a field that is no number counts 0). Fields are
// limited to 0..255 so that a wrong text cannot spill into another channel.
std::uint32_t TextToColor(std::string_view colourText);

}  // namespace core

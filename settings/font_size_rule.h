// The rule of the font-size boxes: what the typed or chosen text asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace settings {

// The number at the start of the text (leading blanks skipped, an optional sign, digits and an
// optional decimal fraction; 0 when there is none), rounded to the nearest integer with halves
// going to the even neighbour. Sizes 8 to 99 are taken; for anything else there is nothing, and
// the sample keeps its size while the box keeps the text.
std::optional<std::int16_t> FontSizeFromBox(std::string_view text);

}  // namespace settings

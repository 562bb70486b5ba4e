/*
 * Reads and writes the decimal colour texts of the settings; both directions clamp each component
 * to 0..255, so TextToColor can pack the fields without one spilling into the next byte.
 */
#include "core/colour_text.h"

#include <algorithm>
#include <string>

#include "core/settings_keys.h"

namespace core {

std::array<int, 3> ColourFields(std::string_view colourText) {
    auto field = [&](std::size_t start) {
        // substr throws for a start beyond the end, so a short text such as "255" gives 255, 0, 0.
        if (start >= colourText.size()) return 0;
        const std::string part(colourText.substr(start, 3));
        return std::clamp<int>(LeadingNumber(part), 0, 255);
    };
    return {field(0), field(4), field(8)};
}

std::string ColourText(const std::array<int, 3>& fields) {
    std::string text;
    for (std::size_t j = 0; j < fields.size(); ++j) {
        const int v = std::clamp(fields[j], 0, 255);
        if (j > 0) text += ' ';
        // The clamp keeps v / 100 to one digit: 128 gives 1, 12 % 10 = 2 and 8.
        text += static_cast<char>('0' + v / 100);
        text += static_cast<char>('0' + v / 10 % 10);
        text += static_cast<char>('0' + v % 10);
    }
    return text;
}

std::uint32_t TextToColor(std::string_view colourText) {
    const std::array<int, 3> f = ColourFields(colourText);
    return static_cast<std::uint32_t>(f[0]) | (static_cast<std::uint32_t>(f[1]) << 8) |
           (static_cast<std::uint32_t>(f[2]) << 16);
}

}  // namespace core

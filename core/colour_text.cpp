#include "core/colour_text.h"

#include <algorithm>
#include <string>

#include "core/settings_keys.h"

namespace core {

std::uint32_t TextToColor(std::string_view colourText) {
    auto field = [&](std::size_t start) {
        if (start >= colourText.size()) return 0;
        const std::string part(colourText.substr(start, 3));
        return std::clamp<int>(LeadingNumber(part), 0, 255);
    };
    const auto r = static_cast<std::uint32_t>(field(0));
    const auto g = static_cast<std::uint32_t>(field(4));
    const auto b = static_cast<std::uint32_t>(field(8));
    return r | (g << 8) | (b << 16);
}

}  // namespace core

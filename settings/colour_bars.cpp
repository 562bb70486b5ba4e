/*
 * Converts a colour text to three numbers and back, keeping each moved value within the bars'
 * range.
 */
#include "settings/colour_bars.h"

#include <algorithm>

#include "core/colour_text.h"
#include "sjis/sjis.h"

namespace settings {

ColourBars ColourBars::of(std::string_view colourText) { return ColourBars{core::ColourFields(colourText)}; }

std::string ColourBars::text() const { return core::ColourText(values); }

void ColourBars::move(int j, int value) {
    // Tested while j is still signed: the cast below would turn -1 into a huge index.
    if (j < 0 || j > 2) return;
    values[static_cast<std::size_t>(j)] = std::clamp(value, kBarMin, kBarMax);
}

std::string ComponentCaption(int j, int value) {
    static const std::array<std::string, 3> prefixes = {sjis::lit("赤："), sjis::lit("緑："), sjis::lit("青：")};
    if (j < 0 || j > 2) return {};
    return prefixes[static_cast<std::size_t>(j)] + std::to_string(value);
}

}  // namespace settings

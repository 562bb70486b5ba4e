/*
 * Trims line ends from byte strings and unpacks the list of font sizes.
 */
#include "core/text_routines.h"

namespace core {

std::string TrimTrailing(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\r' || text[n - 1] == '\n')) --n;
    return std::string(text.substr(0, n));
}

std::vector<std::string> FontSizeItems() {
    std::vector<std::string> items;
    // Two digits make one entry: "08" gives 0 * 10 + 8, shown as "8".
    for (std::size_t i = 0; i + 1 < kFontSizeText.size(); i += 2)
        items.push_back(std::to_string((kFontSizeText[i] - '0') * 10 + (kFontSizeText[i + 1] - '0')));
    return items;
}

}  // namespace core

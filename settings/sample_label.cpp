/*
 * Turns the size box's text into the sample's font size; a refused text leaves the old size.
 */
#include "settings/sample_label.h"

#include "settings/font_size_rule.h"

namespace settings {

bool SampleLabel::applyFontSizeText(std::string_view boxText) {
    const auto size = FontSizeFromBox(boxText);
    if (!size) return false;
    fontSize = *size;
    return true;
}

}  // namespace settings

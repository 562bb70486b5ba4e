// Filling a font-name drop-down list from the control bar's font list control.
#pragma once

#include <string>

class QComboBox;

namespace platform {
class FontListControl;
}

namespace platform {

// Appends Fonts(0) .. Fonts(FontCount - 1) of fntCtl to the list and selects the item whose
// name equals wantedSjis byte for byte; of several equal names the last is selected, with none
// no item is (current index -1).
void FillFontNames(QComboBox* list, const std::string& wantedSjis, platform::FontListControl& fntCtl);

}  // namespace platform

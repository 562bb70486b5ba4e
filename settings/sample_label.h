// The sample label LblSample of the settings dialogs: it holds the font choices (name, size,
// bold, italic) that OK stores, and shows them with colours and a caption.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

struct SampleLabel {
    std::string fontName;  // Shift-JIS
    std::int16_t fontSize = 12;
    bool bold = false;
    bool italic = false;
    std::uint32_t back = 0xC0C0C0;  // the dialog's light grey until a colour is chosen
    std::uint32_t fore = 0x000000;
    std::string caption;

    // CmbFont chose a name. The font keeps its bold and italic (the window system draws both for
    // every face), which the check boxes then show.
    void chooseFont(std::string name) { fontName = std::move(name); }
    // CmbFontSize was chosen from or left: the size is taken when the box's text asks for one
    // the rule accepts. True when taken.
    bool applyFontSizeText(std::string_view boxText);
};

// A switch of the settings file for a ticked box: -1 on, 0 off.
inline std::int16_t SwitchOf(bool on) { return on ? -1 : 0; }

}  // namespace settings

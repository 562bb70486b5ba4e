// The three scroll bars HSclCol(0) .. (2) of the settings dialogs and their labels LblRGB(0) .. (2):
// red, green and blue of the colour being edited, 0 to 255.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace settings {

inline constexpr int kBarMin = 0;
inline constexpr int kBarMax = 255;

struct ColourBars {
    std::array<int, 3> values{};

    // The bars standing on the components of a colour text (a component above 255 at 255).
    static ColourBars of(std::string_view colourText);
    // The colour text the bars stand for: "005 128 255".
    std::string text() const;
    // Bar j moved to `value` (held within the range).
    void move(int j, int value);
};

// The caption of LblRGB(j): "赤：", "緑：" or "青：" and the value without leading zeros.
std::string ComponentCaption(int j, int value);

}  // namespace settings

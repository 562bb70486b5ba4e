// The shared settings values: one value per key of the settings file, held as the file holds
// them (texts in Shift-JIS, switches as 16-bit integers, -1 on and 0 off). Their defaults live in
// the key table (core/settings_keys.cpp) and nowhere else: Settings::defaults() takes them from there.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

constexpr int kPaletteEntries = 9;  // 0 the control bar, 1..8 the editor's colour schemes

struct StartSettings {
    std::int32_t Top{};  // read as text, converted to a number
    std::int32_t Left{};
    std::int16_t TopMost{};
    std::string Control;  // clock template
    std::int16_t Fix{};
    std::string Font;
    std::int16_t FontSize{};
    std::int16_t FontBold{};
    std::int16_t FontItalic{};
    std::int16_t Waku{};
};

struct DefaultSettings {
    std::int16_t Extend{};
    std::int16_t Title{};
    std::int16_t Waku{};
    std::string Font;
    std::int16_t FontSize{};
    std::int16_t FontBold{};
    std::int16_t FontItalic{};
    std::int16_t D_Nen{};
    std::int16_t D_KanEi{};
    std::int16_t D_You{};
    std::string D_Sep;
    std::string Nokori;
    std::string Keika;
    std::string Today;
    std::int16_t Save{};
};

struct PaletteSettings {
    std::array<std::string, kPaletteEntries> Back;
    std::array<std::string, kPaletteEntries> Fore;
    std::array<std::string, kPaletteEntries> Name;
};

struct Settings {
    StartSettings Start;
    DefaultSettings Default;
    PaletteSettings DefColor;

    // Every key at its default, as with no settings file.
    static Settings defaults();
};

}  // namespace core

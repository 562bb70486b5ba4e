// The shared settings values: one value per key of the settings file, held as the file holds
// them (texts in Shift-JIS, switches as 16-bit integers, -1 on and 0 off).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

constexpr int kPaletteEntries = 9;  // 0 the control bar, 1..8 the editor's colour schemes

struct StartSettings {
    std::int32_t Top = 0;  // read as text, converted to a number
    std::int32_t Left = 280;
    std::int16_t TopMost = -1;
    std::string Control;  // clock template
    std::int16_t Fix = 0;
    std::string Font;
    std::int16_t FontSize = 12;
    std::int16_t FontBold = 0;
    std::int16_t FontItalic = 0;
    std::int16_t Waku = 1;
};

struct DefaultSettings {
    std::int16_t Extend = -1;
    std::int16_t Title = 0;
    std::int16_t Waku = 2;
    std::string Font;
    std::int16_t FontSize = 12;
    std::int16_t FontBold = 0;
    std::int16_t FontItalic = 0;
    std::int16_t D_Nen = 1;
    std::int16_t D_KanEi = 1;
    std::int16_t D_You = 1;
    std::string D_Sep = "/";
    std::string Nokori;
    std::string Keika;
    std::string Today;
    std::int16_t Save = 0;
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

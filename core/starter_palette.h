// The colour schemes a new user starts with: with no settings file at all the palette would be
// eight white, nameless swatches, and every memo white.
#pragma once

#include "core/program.h"

namespace core {

// Entries 1 to 8 of the palette (background, text colour, name), in UTF-8; entry 1 is the colour
// of a new memo. "仕事:会議" shows what a name with a colon does under 新規時ﾀｲﾄﾙ出力; the
// others are short enough for their swatch.
struct StarterScheme {
    const char* back;
    const char* fore;
    const char* name;
};
inline constexpr StarterScheme kStarterPalette[kPaletteEntries - 1] = {
    {"255 255 160", "000 000 000", "黄色"}, {"180 255 180", "000 000 000", "仕事:会議"},
    {"180 230 255", "000 000 000", "水色"}, {"255 200 220", "000 000 000", "桃色"},
    {"255 220 170", "000 000 000", "予定"}, {"255 255 255", "192 000 000", "至急"},
    {"220 210 255", "000 000 000", "藤色"}, {"210 210 210", "064 064 064", "済"},
};

// Run once the settings are read: when program.iniPath names no file (the very first start), puts
// the starter palette into the shared values and writes it to a new settings file. True when
// the palette was put in place; the run goes on with it even where the file could not be
// written (a read-only folder). An existing settings file, whatever it holds, is left alone.
bool PlantStarterPalette(Program& program);

}  // namespace core

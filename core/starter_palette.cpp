/*
 * Gives a first start its colours: with no settings file present, the built-in schemes go into the
 * shared palette values, and the same entries are then written out by key.
 */
#include "core/starter_palette.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings_file.h"
#include "sjis/sjis.h"

namespace core {

bool PlantStarterPalette(Program& program) {
    std::error_code ec;
    // An error from exists also ends the call, so a path that cannot be examined is treated like
    // an existing file.
    if (program.iniPath.empty() || std::filesystem::exists(program.iniPath, ec) || ec) return false;

    PaletteSettings& palette = program.settings.DefColor;
    std::vector<SettingId> keys;
    // Palette entry n takes scheme n - 1; entry 0 is left as it was.
    for (int n = 1; n < kPaletteEntries; ++n) {
        const StarterScheme& scheme = kStarterPalette[n - 1];
        palette.Back[n] = scheme.back;
        palette.Fore[n] = scheme.fore;
        palette.Name[n] = sjis::lit(scheme.name);
        keys.push_back(keys::DefColor::Back(n));
        keys.push_back(keys::DefColor::Fore(n));
        keys.push_back(keys::DefColor::Name(n));
    }
    // A settings file that cannot be written costs only the keeping of the palette.
    WriteSettings(program, keys);
    return true;
}

}  // namespace core

// The settings file "FUSENBAN.INI": where it lives, and reading and writing its keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/program.h"
#include "core/settings_keys.h"

namespace core {

// The longest text value a setting reads back, in bytes (the read buffer holds one more).
inline constexpr std::size_t kSettingTextBytes = 254;

// Sets program.iniPath to fileName in the program's folder when the program may write there (a
// copy built or unpacked in place); otherwise, as for an installed program, in the user's
// configuration folder $XDG_CONFIG_HOME/fusenban (default ~/.config/fusenban), which is created
// when missing. The first form takes the executable's folder.
void SetIniPath(Program& program, const std::string& fileName);
void SetIniPath(Program& program, const std::string& fileName, const std::filesystem::path& programDir);

// Keys are read from program.iniPath; a missing file, section or key gives the default, and no
// failure is ever reported.
std::int16_t ReadIniInt(const Program& program, std::string_view section, std::string_view key, std::int16_t def);
// At most 254 bytes.
std::string ReadIniText(const Program& program, std::string_view section, std::string_view key, std::string_view def);
// Creates the file and the section when missing; false when the write failed (the file is then
// as it was). Callers may ignore the result: a setting that could not be written is simply not kept.
bool WriteIniText(const Program& program, std::string_view section, std::string_view key, std::string_view value);

// Writes the shared value of one key of SettingKeys() to the settings file, formatted as the
// table says (numbers as plain decimal text); false when the write failed.
bool WriteSetting(Program& program, SettingId key);

// Writes the shared values of several keys as one replacement of the settings file: the file is
// read once, every key is set in the given order and the result replaces the file once (one
// temporary file, one rename). The file is then byte for byte what writing the keys one by one
// with WriteSetting would make of it, and a failure at any point leaves the old file whole.
// False when the file could not be read or written.
bool WriteSettings(Program& program, std::span<const SettingId> keys);

// Reads every key of SettingKeys() into program.settings.
void LoadSettings(Program& program);

}  // namespace core

// Every key of the settings file in the order it is read, with its kind, default and the shared
// value it fills: the one place that knows the file's keys.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"

namespace core {

enum class KeyKind {
    Integer,   // 16-bit signed, read like GetPrivateProfileInt
    Text,      // text of at most 254 bytes
    Position,  // read as text, the number at its start taken (the bar's "Top" and "Left")
};

struct SettingKey {
    std::string section;
    std::string key;
    KeyKind kind;
    std::string defaultValue;                          // Shift-JIS; integers as decimal text
    std::function<std::int16_t*(Settings&)> integer;   // Integer keys
    std::function<std::string*(Settings&)> text;       // Text keys
    std::function<std::int32_t*(Settings&)> position;  // Position keys
};

// All keys: section "Start", then "Default", then "DefColor" with Back0, Fore0, Name0 .. Name8.
const std::vector<SettingKey>& SettingKeys();

// The key of a section (exact names, as the table spells them); an unknown key is a programming
// error (std::logic_error).
const SettingKey& FindSettingKey(std::string_view section, std::string_view key);

// The value of a key as the settings file holds it: integers as plain decimal text with a minus
// sign when negative, texts as they are.
std::string FormatSetting(const SettingKey& key, Settings& settings);

// The number at the start of a text: leading blanks skipped, a minus sign allowed, 0 when none.
std::int32_t LeadingNumber(const std::string& text);

}  // namespace core

// Every key of the settings file in the order it is read, with its kind, default and the shared
// value it fills: the one place that knows the file's keys.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"

namespace core {

// A key of the settings file as a name the compiler knows, so that a misspelt key does not
// compile: keys::Start::Fix, keys::Default::D_Nen, keys::DefColor::Back(3). Its number is its row
// in SettingKeys().
struct SettingId {
    std::uint8_t row;
    constexpr bool operator==(const SettingId&) const = default;
};

namespace keys {
namespace Start {
inline constexpr SettingId Top{0}, Left{1}, TopMost{2}, Control{3}, Fix{4}, Font{5}, FontSize{6}, FontBold{7},
    FontItalic{8}, Waku{9};
}  // namespace Start
namespace Default {
inline constexpr SettingId Extend{10}, Title{11}, Waku{12}, Font{13}, FontSize{14}, FontBold{15}, FontItalic{16},
    D_Nen{17}, D_KanEi{18}, D_You{19}, D_Sep{20}, Nokori{21}, Keika{22}, Today{23}, Save{24};
}  // namespace Default
namespace DefColor {
// Entry 0 the control bar, 1..8 the colour schemes; an entry out of range is a programming error
// (std::logic_error, or no compiling where the entry is a constant).
constexpr SettingId Entry(int entry, int word) {
    if (entry < 0 || entry >= kPaletteEntries) throw std::logic_error("no palette entry " + std::to_string(entry));
    return {static_cast<std::uint8_t>(25 + 3 * entry + word)};
}
constexpr SettingId Back(int entry) { return Entry(entry, 0); }
constexpr SettingId Fore(int entry) { return Entry(entry, 1); }
constexpr SettingId Name(int entry) { return Entry(entry, 2); }
}  // namespace DefColor
}  // namespace keys

enum class KeyKind {
    Integer,   // 16-bit signed, read like GetPrivateProfileInt
    Text,      // text of at most 254 bytes
    Position,  // read as text, the number at its start taken (the bar's "Top" and "Left")
};

struct SettingKey {
    SettingId id;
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

// The row of a key; a palette entry out of range is a programming error (std::logic_error).
const SettingKey& KeyOf(SettingId id);

// Calls visit with the shared value of a key in settings: std::int16_t& for an Integer key,
// std::string& for a Text key, std::int32_t& for a Position key.
template <class Visitor>
decltype(auto) VisitSetting(const SettingKey& key, Settings& settings, Visitor&& visit) {
    switch (key.kind) {
        case KeyKind::Integer:
            return visit(*key.integer(settings));
        case KeyKind::Text:
            return visit(*key.text(settings));
        case KeyKind::Position:
            return visit(*key.position(settings));
    }
    throw std::logic_error("a setting of no kind");
}

// One callable of several lambdas, for VisitSetting: Overloaded{[](std::int16_t&) {}, ...}.
template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};
// Spelt out for clang 14 (the fuzzing build), which does not deduce an aggregate's arguments.
template <class... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

// The value of a key as the settings file holds it: integers as plain decimal text with a minus
// sign when negative, texts as they are.
std::string FormatSetting(const SettingKey& key, Settings& settings);

// The number at the start of a text: leading blanks skipped, a minus sign allowed, 0 when none.
std::int32_t LeadingNumber(const std::string& text);

}  // namespace core

/*
 * Builds the table of settings keys on first use and converts between a key's stored text and its
 * value in a Settings object. A row's position in the table is its identity: the constants in
 * keys:: hold row numbers, and the build stops with an exception when the two disagree. Rows hold
 * accessors rather than addresses, so one table serves whichever Settings object is passed in.
 * Defaults and formatting both go through VisitSetting, which picks the accessor by the key's
 * kind.
 */
#include "core/settings_keys.h"

#include <cctype>
#include <climits>
#include <concepts>
#include <stdexcept>

#include "sjis/sjis.h"

namespace core {
namespace {

// The default is kept as decimal text and parsed back with std::stoi, then cast to 16 bits, so it
// must lie within -32768..32767 to survive unchanged. Only the accessor matching the kind is set;
// VisitSetting would throw std::bad_function_call on an empty one.
SettingKey integerKey(SettingId id, const char* section, const char* key, int def, std::int16_t* (*field)(Settings&)) {
    return {id, section, key, KeyKind::Integer, std::to_string(def), field, nullptr, nullptr};
}

// Takes a std::function, not a plain function pointer like the other two helpers, because the
// palette's lambdas capture their entry number.
SettingKey textKey(SettingId id, const char* section, std::string key, const char* defUtf8,
                   std::function<std::string*(Settings&)> field) {
    return {id, section, std::move(key), KeyKind::Text, sjis::lit(defUtf8), nullptr, std::move(field), nullptr};
}

SettingKey positionKey(SettingId id, const char* section, const char* key, const char* def,
                       std::int32_t* (*field)(Settings&)) {
    return {id, section, key, KeyKind::Position, def, nullptr, nullptr, field};
}

// The order of the calls fixes the row numbers. A key inserted in the middle shifts all rows after
// it, so the constants in keys:: must be renumbered with it, including the 25 (10 Start and 15
// Default rows) at which the palette begins.
std::vector<SettingKey> buildKeys() {
    std::vector<SettingKey> k;
    // Start: the control bar.
    k.push_back(positionKey(keys::Start::Top, "Start", "Top", "0", [](Settings& s) { return &s.Start.Top; }));
    k.push_back(positionKey(keys::Start::Left, "Start", "Left", "280", [](Settings& s) { return &s.Start.Left; }));
    k.push_back(integerKey(keys::Start::TopMost, "Start", "TopMost", -1, [](Settings& s) { return &s.Start.TopMost; }));
    k.push_back(textKey(keys::Start::Control, "Start", "Control", "{gggge年m月d日(aaa)}",
                        [](Settings& s) { return &s.Start.Control; }));
    k.push_back(integerKey(keys::Start::Fix, "Start", "Fix", 0, [](Settings& s) { return &s.Start.Fix; }));
    k.push_back(
        textKey(keys::Start::Font, "Start", "Font", "ＭＳ ゴシック", [](Settings& s) { return &s.Start.Font; }));
    k.push_back(
        integerKey(keys::Start::FontSize, "Start", "FontSize", 12, [](Settings& s) { return &s.Start.FontSize; }));
    k.push_back(
        integerKey(keys::Start::FontBold, "Start", "FontBold", 0, [](Settings& s) { return &s.Start.FontBold; }));
    k.push_back(
        integerKey(keys::Start::FontItalic, "Start", "FontItalic", 0, [](Settings& s) { return &s.Start.FontItalic; }));
    k.push_back(integerKey(keys::Start::Waku, "Start", "Waku", 1, [](Settings& s) { return &s.Start.Waku; }));
    // Default: memo windows, new memos, the editor and written dates.
    k.push_back(
        integerKey(keys::Default::Extend, "Default", "Extend", -1, [](Settings& s) { return &s.Default.Extend; }));
    k.push_back(integerKey(keys::Default::Title, "Default", "Title", 0, [](Settings& s) { return &s.Default.Title; }));
    k.push_back(integerKey(keys::Default::Waku, "Default", "Waku", 2, [](Settings& s) { return &s.Default.Waku; }));
    k.push_back(
        textKey(keys::Default::Font, "Default", "Font", "ＭＳ ゴシック", [](Settings& s) { return &s.Default.Font; }));
    k.push_back(integerKey(keys::Default::FontSize, "Default", "FontSize", 12,
                           [](Settings& s) { return &s.Default.FontSize; }));
    k.push_back(
        integerKey(keys::Default::FontBold, "Default", "FontBold", 0, [](Settings& s) { return &s.Default.FontBold; }));
    k.push_back(integerKey(keys::Default::FontItalic, "Default", "FontItalic", 0,
                           [](Settings& s) { return &s.Default.FontItalic; }));
    k.push_back(integerKey(keys::Default::D_Nen, "Default", "D_Nen", 1, [](Settings& s) { return &s.Default.D_Nen; }));
    k.push_back(
        integerKey(keys::Default::D_KanEi, "Default", "D_KanEi", 1, [](Settings& s) { return &s.Default.D_KanEi; }));
    k.push_back(integerKey(keys::Default::D_You, "Default", "D_You", 1, [](Settings& s) { return &s.Default.D_You; }));
    k.push_back(textKey(keys::Default::D_Sep, "Default", "D_Sep", "/", [](Settings& s) { return &s.Default.D_Sep; }));
    k.push_back(
        textKey(keys::Default::Nokori, "Default", "Nokori", "あと@日", [](Settings& s) { return &s.Default.Nokori; }));
    k.push_back(
        textKey(keys::Default::Keika, "Default", "Keika", "@日経過", [](Settings& s) { return &s.Default.Keika; }));
    k.push_back(
        textKey(keys::Default::Today, "Default", "Today", "当日", [](Settings& s) { return &s.Default.Today; }));
    k.push_back(integerKey(keys::Default::Save, "Default", "Save", 0, [](Settings& s) { return &s.Default.Save; }));
    // DefColor: the palette, entry 0 the bar, 1..8 the colour schemes.
    for (int i = 0; i < kPaletteEntries; ++i) {
        // Captured by value below, since the accessors are called long after the loop variable is
        // gone.
        auto n = static_cast<std::size_t>(i);
        std::string d = std::to_string(i);
        // Back, Fore, Name must stay in this order, as Entry() adds 0, 1 or 2 to 25 + 3 * entry:
        // for entry 3 they are rows 34, 35 and 36.
        k.push_back(textKey(keys::DefColor::Back(i), "DefColor", "Back" + d, "255 255 255",
                            [n](Settings& s) { return &s.DefColor.Back[n]; }));
        k.push_back(textKey(keys::DefColor::Fore(i), "DefColor", "Fore" + d, "000 000 000",
                            [n](Settings& s) { return &s.DefColor.Fore[n]; }));
        k.push_back(textKey(keys::DefColor::Name(i), "DefColor", "Name" + d, "",
                            [n](Settings& s) { return &s.DefColor.Name[n]; }));
    }
    // A constant of keys:: that names another row would write the wrong key without a word.
    for (std::size_t row = 0; row < k.size(); ++row)
        if (k[row].id.row != row) throw std::logic_error("settings key " + k[row].key + " is not in its row");
    return k;
}

}  // namespace

// The table never changes once built, so references and pointers to its rows stay valid;
// WriteSettings collects such pointers.
const std::vector<SettingKey>& SettingKeys() {
    static const std::vector<SettingKey> keys = buildKeys();
    return keys;
}

const SettingKey& KeyOf(SettingId id) {
    const std::vector<SettingKey>& keys = SettingKeys();
    // A SettingId can be made from any 8-bit number, so the row is checked before it is used as an
    // index.
    if (id.row >= keys.size()) throw std::logic_error("no settings key in row " + std::to_string(id.row));
    return keys[id.row];
}

// Settings is taken non-const only because the accessors return mutable pointers; nothing is
// modified. Both lambdas must return the same type, since VisitSetting deduces a single return
// type from them.
std::string FormatSetting(const SettingKey& key, Settings& settings) {
    return VisitSetting(key, settings,
                        Overloaded{[](const std::string& text) { return text; },
                                   [](std::integral auto number) { return std::to_string(number); }});
}

// Stops at the first character that is no digit: "  -280x" skips two blanks, notes the sign, reads
// 280 and gives -280. Only spaces are skipped, not tabs.
std::int32_t LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // Compares the sign, then steps past it. Just one is accepted, so "--5" gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next multiplication by ten within long long however
        // long the text is. "99999999999" gives 2147483647, and with a minus sign -2147483647.
        if (v > INT_MAX) {
            v = INT_MAX;
        }
    }
    return static_cast<std::int32_t>(negative ? -v : v);
}

Settings Settings::defaults() {
    Settings s;
    // Uses the same conversion per kind as LoadSettings, so a key missing from the file ends up
    // with the value set here.
    for (const auto& key : SettingKeys())
        VisitSetting(key, s,
                     Overloaded{[&](std::int16_t& v) { v = static_cast<std::int16_t>(std::stoi(key.defaultValue)); },
                                [&](std::string& v) { v = key.defaultValue; },
                                [&](std::int32_t& v) { v = LeadingNumber(key.defaultValue); }});
    return s;
}

}  // namespace core

/*
 * Builds one table that ties each section and key name to a kind, a default text and an accessor
 * into Settings. The table is made on the first call of SettingKeys() and then shared; lookup and
 * the defaults walk it, and formatting works on one of its entries, so a key added in buildKeys()
 * reaches them without further code. The kind says which of the three accessors is set. The other
 * two stay empty, so code has to branch on the kind before it calls one.
 */
#include "core/settings_keys.h"

#include <cctype>
#include <climits>
#include <stdexcept>

#include "sjis/sjis.h"

namespace core {
namespace {

// The default is kept as decimal text so that all kinds share one field; Settings::defaults()
// turns it back into a number.
SettingKey integerKey(const char* section, const char* key, int def, std::int16_t* (*field)(Settings&)) {
    return {section, key, KeyKind::Integer, std::to_string(def), field, nullptr, nullptr};
}

// Takes a std::function where the other two helpers take a plain function pointer, because the
// palette accessors capture their index and a capturing lambda does not convert to a pointer. The
// default comes in as UTF-8 and is stored as Shift-JIS.
SettingKey textKey(const char* section, std::string key, const char* defUtf8,
                   std::function<std::string*(Settings&)> field) {
    return {section, std::move(key), KeyKind::Text, sjis::lit(defUtf8), nullptr, std::move(field), nullptr};
}

// The default stays text here, since such a key is read as text and passed through LeadingNumber.
SettingKey positionKey(const char* section, const char* key, const char* def, std::int32_t* (*field)(Settings&)) {
    return {section, key, KeyKind::Position, def, nullptr, nullptr, field};
}

// The order of the calls is the order of the table, and so the order in which the keys are read.
std::vector<SettingKey> buildKeys() {
    std::vector<SettingKey> k;
    // Start: the control bar.
    k.push_back(positionKey("Start", "Top", "0", [](Settings& s) { return &s.Start.Top; }));
    k.push_back(positionKey("Start", "Left", "280", [](Settings& s) { return &s.Start.Left; }));
    k.push_back(integerKey("Start", "TopMost", -1, [](Settings& s) { return &s.Start.TopMost; }));
    k.push_back(textKey("Start", "Control", "{gggge年m月d日(aaa)}", [](Settings& s) { return &s.Start.Control; }));
    k.push_back(integerKey("Start", "Fix", 0, [](Settings& s) { return &s.Start.Fix; }));
    k.push_back(textKey("Start", "Font", "ＭＳ ゴシック", [](Settings& s) { return &s.Start.Font; }));
    k.push_back(integerKey("Start", "FontSize", 12, [](Settings& s) { return &s.Start.FontSize; }));
    k.push_back(integerKey("Start", "FontBold", 0, [](Settings& s) { return &s.Start.FontBold; }));
    k.push_back(integerKey("Start", "FontItalic", 0, [](Settings& s) { return &s.Start.FontItalic; }));
    k.push_back(integerKey("Start", "Waku", 1, [](Settings& s) { return &s.Start.Waku; }));
    // Default: memo windows, new memos, the editor and written dates.
    k.push_back(integerKey("Default", "Extend", -1, [](Settings& s) { return &s.Default.Extend; }));
    k.push_back(integerKey("Default", "Title", 0, [](Settings& s) { return &s.Default.Title; }));
    k.push_back(integerKey("Default", "Waku", 2, [](Settings& s) { return &s.Default.Waku; }));
    k.push_back(textKey("Default", "Font", "ＭＳ ゴシック", [](Settings& s) { return &s.Default.Font; }));
    k.push_back(integerKey("Default", "FontSize", 12, [](Settings& s) { return &s.Default.FontSize; }));
    k.push_back(integerKey("Default", "FontBold", 0, [](Settings& s) { return &s.Default.FontBold; }));
    k.push_back(integerKey("Default", "FontItalic", 0, [](Settings& s) { return &s.Default.FontItalic; }));
    k.push_back(integerKey("Default", "D_Nen", 1, [](Settings& s) { return &s.Default.D_Nen; }));
    k.push_back(integerKey("Default", "D_KanEi", 1, [](Settings& s) { return &s.Default.D_KanEi; }));
    k.push_back(integerKey("Default", "D_You", 1, [](Settings& s) { return &s.Default.D_You; }));
    k.push_back(textKey("Default", "D_Sep", "/", [](Settings& s) { return &s.Default.D_Sep; }));
    k.push_back(textKey("Default", "Nokori", "あと@日", [](Settings& s) { return &s.Default.Nokori; }));
    k.push_back(textKey("Default", "Keika", "@日経過", [](Settings& s) { return &s.Default.Keika; }));
    k.push_back(textKey("Default", "Today", "当日", [](Settings& s) { return &s.Default.Today; }));
    k.push_back(integerKey("Default", "Save", 0, [](Settings& s) { return &s.Default.Save; }));
    // DefColor: the palette, entry 0 the bar, 1..8 the colour schemes.
    for (int i = 0; i < kPaletteEntries; ++i) {
        // Captured by value below: the accessors live on in the table after the loop variable is
        // gone, so a reference would dangle.
        auto n = static_cast<std::size_t>(i);
        std::string d = std::to_string(i);
        k.push_back(textKey("DefColor", "Back" + d, "255 255 255", [n](Settings& s) { return &s.DefColor.Back[n]; }));
        k.push_back(textKey("DefColor", "Fore" + d, "000 000 000", [n](Settings& s) { return &s.DefColor.Fore[n]; }));
        k.push_back(textKey("DefColor", "Name" + d, "", [n](Settings& s) { return &s.DefColor.Name[n]; }));
    }
    return k;
}

}  // namespace

const std::vector<SettingKey>& SettingKeys() {
    // Initialised once, on first use, and never changed afterwards, so references to its entries
    // stay valid while the program runs.
    static const std::vector<SettingKey> keys = buildKeys();
    return keys;
}

const SettingKey& FindSettingKey(std::string_view section, std::string_view key) {
    for (const SettingKey& k : SettingKeys())
        if (k.section == section && k.key == key) return k;
    throw std::logic_error("no setting " + std::string(section) + "/" + std::string(key));
}

// Settings is not const because the accessors hand out writable pointers; nothing is changed here.
std::string FormatSetting(const SettingKey& key, Settings& settings) {
    switch (key.kind) {
        case KeyKind::Integer:
            return std::to_string(*key.integer(settings));
        case KeyKind::Text:
            return *key.text(settings);
        case KeyKind::Position:
            return std::to_string(*key.position(settings));
    }
    // Reached only with a kind outside the enumeration.
    return {};
}

// Reads up to the first character that does not fit: " -12px" gives -12, "px" gives 0. Only blanks
// are skipped, not tabs.
std::int32_t LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // The index steps past either sign, but only a minus makes the result negative.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        // Capping at every digit keeps v * 10 + 9 within long long however long the text is.
        // "99999999999" gives 2147483647, and with a minus sign -2147483647.
        if (v > INT_MAX) {
            v = INT_MAX;
        }
    }
    return static_cast<std::int32_t>(negative ? -v : v);
}

Settings Settings::defaults() {
    Settings s;
    // Each default is written through the key's own accessor, the same way into the structure that
    // FormatSetting uses to read it.
    for (const auto& key : SettingKeys()) {
        switch (key.kind) {
            case KeyKind::Integer:
                *key.integer(s) = static_cast<std::int16_t>(std::stoi(key.defaultValue));
                break;
            case KeyKind::Text:
                *key.text(s) = key.defaultValue;
                break;
            case KeyKind::Position:
                *key.position(s) = LeadingNumber(key.defaultValue);
                break;
        }
    }
    return s;
}

}  // namespace core

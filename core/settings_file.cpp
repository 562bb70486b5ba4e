#include "core/settings_file.h"

#include <cerrno>
#include <vector>

#include "core/file_refusal.h"
#include "core/ini_file.h"
#include "core/link_target.h"
#include "core/paths.h"
#include "core/settings_keys.h"
#include "core/title.h"
#include "sjis/sjis.h"

namespace core {
namespace {

// The read buffer of a text value: 255 bytes, so a value is at most 254 bytes long.
constexpr std::size_t kTextBuffer = kSettingTextBytes + 1;

}  // namespace

void SetIniPath(Program& program, const std::string& fileName) { SetIniPath(program, fileName, ExecutableDirectory()); }

void SetIniPath(Program& program, const std::string& fileName, const std::filesystem::path& programDir) {
    if (IsPortableCopy(programDir)) {
        program.iniPath = programDir / fileName;
        return;
    }
    std::filesystem::path config = UserConfigDirectory();
    if (config.empty()) {
        // Nowhere to keep settings: reads give the defaults and writes fail quietly.
        program.iniPath = programDir / fileName;
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(config, ec);
    program.iniPath = config / fileName;
}

std::int16_t ReadIniInt(const Program& program, std::string_view section, std::string_view key, std::int16_t def) {
    return ProfileInt(program.iniPath, section, key, def);
}

std::string ReadIniText(const Program& program, std::string_view section, std::string_view key, std::string_view def) {
    return ProfileText(program.iniPath, section, key, def, kTextBuffer);
}

bool WriteIniText(const Program& program, std::string_view section, std::string_view key, std::string_view value) {
    if (program.iniPath.empty()) return false;
    if (CheckLinkTarget(LinkedFile::Settings, program.iniPath)) return false;
    return WriteProfileText(program.iniPath, section, key, value);
}

bool WriteSetting(Program& program, SettingId key) {
    const SettingKey& k = KeyOf(key);
    return WriteIniText(program, k.section, k.key, FormatSetting(k, program.settings));
}

bool WriteSettings(Program& program, std::span<const SettingId> keys) {
    std::vector<const SettingKey*> resolved;
    resolved.reserve(keys.size());
    for (SettingId id : keys) resolved.push_back(&KeyOf(id));
    if (program.iniPath.empty()) return false;
    if (CheckLinkTarget(LinkedFile::Settings, program.iniPath)) return false;

    // Read as WriteIniText reads: a missing file starts empty; one that cannot be read is never
    // replaced, since its other lines would be lost.
    std::string bytes;
    const int err = ReadProfileBytes(program.iniPath, bytes);
    if (err != 0 && err != ENOENT) return false;
    if (err == ENOENT) bytes.clear();
    ProfileFile profile = ProfileFile::parse(bytes);
    for (const SettingKey* k : resolved) profile.set(k->section, k->key, FormatSetting(*k, program.settings));
    const std::string updated = profile.bytes();
    if (err == 0 && updated == bytes) return true;
    return ReplaceFileAtomically(program.iniPath, updated);
}

void LoadSettings(Program& program) {
    // One read of the file serves every key; each key is taken exactly as a call of its own
    // would take it.
    std::string bytes;
    if (!program.iniPath.empty()) {
        const int e = ReadProfileBytes(program.iniPath, bytes);
        if (e) bytes.clear();
        // Something in the file's place that is not read is never written either (a write reads
        // the file first), so the user's own thing there stays as it is.
        static const std::string consequence =
            sjis::lit("既定の設定で動作します。設定の変更はこのファイルに保存されません。");
        if (!ShowRefusedFile(program, sjis::fromUtf8Lossy(program.iniPath.string()), e, kProfileFileLimit,
                             consequence)) {
            // Said once here; each write refused later only says that the setting was not kept.
            // What such a link leads to is no settings file: its lines are not taken for settings.
            if (auto refusal = CheckLinkTarget(LinkedFile::Settings, program.iniPath)) {
                bytes.clear();
                program.services.messages->show(ProgramTitle(), LinkRefusalText(LinkedFile::Settings, *refusal),
                                                MsgIcon::Exclamation, MsgButtons::Ok);
            }
        }
    }
    ProfileFile profile = ProfileFile::parse(bytes);
    Settings& s = program.settings;
    for (const SettingKey& k : SettingKeys()) {
        VisitSetting(
            k, s,
            Overloaded{[&](std::int16_t& v) {
                           v = profile.integer(k.section, k.key, static_cast<std::int16_t>(std::stoi(k.defaultValue)));
                       },
                       [&](std::string& v) { v = profile.text(k.section, k.key, k.defaultValue, kTextBuffer); },
                       [&](std::int32_t& v) {
                           v = LeadingNumber(profile.text(k.section, k.key, k.defaultValue, kTextBuffer));
                       }});
    }
}

}  // namespace core

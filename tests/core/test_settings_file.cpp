/*
 * Covers the way of a setting from the INI file into the program and back, and the choice of the
 * folder that holds the file. Loading goes through a table of keys, each with a section, a name
 * and a typed field, and the tests walk the same table to compare fields as text. iniPath has to
 * be set before anything is read or written; without it reads give the caller's default and writes
 * fail. Texts are held as Shift_JIS bytes, so expected values go through sjis::lit. Files and
 * environment variables are temporary, and the read-only folder is tried in a child.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/program.h"
#include "core/settings_file.h"
#include "core/settings_keys.h"
#include "profile_test_support.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"
#include "tests/support/fixed_services.h"
#include "tests/support/scoped_env.h"

namespace {

using profile_test::readBytes;
using profile_test::TempDir;
using profile_test::writeBytes;
namespace fs = std::filesystem;

using Fixture = fusen_test::FixedProgram;

// The value of a key in the shared settings, as text, whatever its kind.
std::string shared(core::Settings& s, const core::SettingKey& k) { return core::FormatSetting(k, s); }

// Puts values in every field that no default has, so that a field LoadSettings misses shows.
void scramble(core::Settings& s) {
    // Going through the table reaches each field that has a key, with one lambda for each kind of
    // field. 4321 also fits the 16-bit ones.
    for (const auto& k : core::SettingKeys())
        core::VisitSetting(k, s,
                           core::Overloaded{[](std::int16_t& v) { v = 4321; }, [](std::string& v) { v = "junk"; },
                                            [](std::int32_t& v) { v = 4321; }});
}

TEST(SettingKeys, EachNamedKeyIsTheKeyItSays) {
    namespace keys = core::keys;
    const struct {
        core::SettingId id;
        const char* section;
        const char* key;
    } cases[] = {
        {keys::Start::Top, "Start", "Top"},
        {keys::Start::Waku, "Start", "Waku"},
        {keys::Default::Extend, "Default", "Extend"},
        {keys::Default::D_KanEi, "Default", "D_KanEi"},
        {keys::Default::Save, "Default", "Save"},
        {keys::DefColor::Back(0), "DefColor", "Back0"},
        {keys::DefColor::Fore(4), "DefColor", "Fore4"},
        {keys::DefColor::Name(8), "DefColor", "Name8"},
    };
    for (const auto& c : cases) {
        // Looks up the table row through the constant and compares section and name, so a constant
        // that points at a neighbouring row shows up.
        const core::SettingKey& k = core::KeyOf(c.id);
        EXPECT_EQ(k.section + "/" + k.key, std::string(c.section) + "/" + c.key);
    }
    // Every row holds the key whose constant names that row (the table refuses to be built otherwise).
    for (std::size_t row = 0; row < core::SettingKeys().size(); ++row) EXPECT_EQ(core::SettingKeys()[row].id.row, row);
    // The number of entries is one past the last valid index. This, a negative index and a row
    // beyond the table must all throw instead of yielding some other key.
    EXPECT_THROW(keys::DefColor::Back(core::kPaletteEntries), std::logic_error);
    EXPECT_THROW(keys::DefColor::Name(-1), std::logic_error);
    EXPECT_THROW(core::KeyOf(core::SettingId{200}), std::logic_error);
}

TEST(LoadSettings, WithoutAFileEveryKeyTakesItsDefault) {
    TempDir dir;
    Fixture f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    // Without this the test could pass on values the fixture already held, even if LoadSettings
    // did nothing.
    scramble(f.program.settings);
    core::LoadSettings(f.program);
    core::Settings defaults = core::Settings::defaults();
    // Comparing as text lets one loop serve numbers and strings alike, and a new key is covered as
    // soon as it is in the table.
    for (const auto& k : core::SettingKeys())
        EXPECT_EQ(shared(f.program.settings, k), shared(defaults, k)) << k.section << "/" << k.key;
    // A few defaults as the user sees them, independent of the table.
    EXPECT_EQ(f.program.settings.Start.Left, 280);
    EXPECT_EQ(f.program.settings.Start.TopMost, -1);
    EXPECT_EQ(f.program.settings.Default.Nokori, sjis::lit("あと@日"));
    EXPECT_EQ(f.program.settings.DefColor.Fore[8], "000 000 000");
    EXPECT_FALSE(fs::exists(dir / "FUSENBAN.INI"));  // reading creates nothing
}

TEST(LoadSettings, ReadsEveryKindFromTheFile) {
    TempDir dir;
    Fixture f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    // One file with the awkward forms side by side: a number with letters after it, no number at
    // all, a quoted blank, values left empty and Shift_JIS text. Keys left out on purpose, such as
    // Start/FontSize and Back2, must come out as defaults.
    writeBytes(dir / "FUSENBAN.INI",
               "[Start]\r\nTop=1500abc\r\nLeft=abc\r\nFix=-1\r\nTopMost=0\r\nControl=" + sjis::lit("{hh:nn}時") +
                   "\r\nWaku=2\r\n"
                   "[Default]\r\nSave=-1\r\nD_Sep=\" \"\r\nD_Nen=9\r\nFontSize=\r\n"
                   "[DefColor]\r\nBack3=000 128 255\r\nName8=" +
                   sjis::lit("青") + "\r\nName0=\r\n");
    scramble(f.program.settings);
    core::LoadSettings(f.program);
    const auto& s = f.program.settings;
    EXPECT_EQ(s.Start.Top, 1500);
    // A position without any leading digits becomes 0, not its default of 280.
    EXPECT_EQ(s.Start.Left, 0);
    EXPECT_EQ(s.Start.Fix, -1);
    EXPECT_EQ(s.Start.TopMost, 0);
    EXPECT_EQ(s.Start.Control, sjis::lit("{hh:nn}時"));
    EXPECT_EQ(s.Start.Waku, 2);
    EXPECT_EQ(s.Start.FontSize, 12);  // missing: default
    EXPECT_EQ(s.Default.Waku, 2);     // the same key of another section is another value
    EXPECT_EQ(s.Default.Save, -1);
    // The quotes are taken off, but they keep the blank between them from being trimmed away.
    EXPECT_EQ(s.Default.D_Sep, " ");
    EXPECT_EQ(s.Default.D_Nen, 9);  // stored without a range check
    // Present but empty, this number takes its default of 12. A position differs: an empty Top
    // reads as 0, as the next test shows.
    EXPECT_EQ(s.Default.FontSize, 12);
    EXPECT_EQ(s.DefColor.Back[3], "000 128 255");
    // Absent from the file, so it has the default white although its neighbour Back3 was read.
    EXPECT_EQ(s.DefColor.Back[2], "255 255 255");
    EXPECT_EQ(s.DefColor.Name[8], sjis::lit("青"));
    // An empty text is a value of its own: the name is blank and no default steps in.
    EXPECT_EQ(s.DefColor.Name[0], "");
}

TEST(LoadSettings, PositionsTakeTheLeadingNumber) {
    // Reading stops at the first character that is no part of the number. For the quoted case the
    // quotes go first, then the blanks are skipped, -7 is taken and the x ends it.
    const std::pair<std::string, int> cases[] = {{"1500abc", 1500},
                                                 {"abc", 0},
                                                 {"-120", -120},
                                                 {"\"  -7x\"", -7},
                                                 {"40000", 40000},  // a position is no 16-bit value
                                                 {"", 0}};
    for (const auto& [text, top] : cases) {
        TempDir dir;
        Fixture f;
        f.program.iniPath = dir / "FUSENBAN.INI";
        writeBytes(f.program.iniPath, "[Start]\r\nTop=" + text + "\r\n");
        core::LoadSettings(f.program);
        EXPECT_EQ(f.program.settings.Start.Top, top) << text;
    }
}

// Something in the settings file's place that is no settings file a program could have written: the
// start neither hangs nor runs out of memory, the defaults apply, the user is told, and nothing is
// written over it.
TEST(LoadSettings, AFifoADeviceOrAHugeFileGiveTheDefaultsAMessageAndAreNeverWritten) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // The comment line alone is as long as the limit, so the whole file exceeds it. A valid Fix=-1
    // stands at the front: if the file were read up to the limit and used, Fix would be -1 instead
    // of the default 0 expected below.
    const std::string huge = "[Start]\r\nFix=-1\r\n; " + std::string(core::kProfileFileLimit, 'x') + "\r\n";
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "通常のファイルではない"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "通常のファイルではない"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "通常のファイルではない"},
        {"a file beyond a mebibyte", [&](const fs::path& p) { writeBytes(p, huge); }, "大きすぎる（上限 1 MB）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Fixture f;
        f.program.iniPath = dir / "FUSENBAN.INI";
        c.make(f.program.iniPath);
        // Fields now hold junk, so the defaults checked below must have been put there by the
        // load.
        scramble(f.program.settings);
        core::LoadSettings(f.program);
        EXPECT_EQ(f.program.settings.Start.Fix, 0);
        EXPECT_EQ(f.program.settings.Default.Nokori, sjis::lit("あと@日"));
        // One message for the whole load, not one for each key.
        ASSERT_EQ(f.messages.shown().size(), 1u);
        const std::string shown = f.messages.shown()[0].textUtf8();
        // The message opens with the full path, then gives the reason, and ends by telling the
        // user that the program runs with the default settings.
        EXPECT_TRUE(shown.starts_with(f.program.iniPath.string() + " は")) << shown;
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
        EXPECT_NE(shown.find("既定の設定で動作します"), std::string::npos) << shown;

        // Gives the writes below a value other than the default, so there is something worth
        // storing when they are refused.
        f.program.settings.Start.Fix = -1;
        EXPECT_FALSE(core::WriteSetting(f.program, core::keys::Start::Fix));
        const core::SettingId both[] = {core::keys::Start::Fix, core::keys::Start::TopMost};
        // Writing several settings in one call must be refused in the same way as writing one.
        EXPECT_FALSE(core::WriteSettings(f.program, both));
        // 7 is neither the default nor the value in the huge file, so getting it back proves that
        // nothing was read from the file.
        EXPECT_EQ(core::ReadIniInt(f.program, "Start", "Fix", 7), 7);
        // The link must still be a link to the device and not have been replaced by a new file. A
        // FIFO or folder takes neither branch; opening the FIFO to read it would wait for a
        // writer.
        if (fs::is_symlink(f.program.iniPath)) {
            EXPECT_EQ(fs::read_symlink(f.program.iniPath), "/dev/zero");
        } else if (fs::is_regular_file(f.program.iniPath)) {
            EXPECT_EQ(readBytes(f.program.iniPath), huge);
        }
        // A refused write must not leave its temporary file beside the settings either.
        EXPECT_FALSE(fs::exists(dir / "FUSENBAN.INI.tmp"));
    }
}

TEST(SettingsAccess, WritesReadBackAndCreateOnlyWhatWasWritten) {
    TempDir dir;
    Fixture f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    // Reading before the file exists gives the default passed in.
    EXPECT_EQ(core::ReadIniInt(f.program, "Start", "Fix", 0), 0);
    ASSERT_TRUE(core::WriteIniText(f.program, "Start", "Fix", "-1"));
    // The first write creates the file with that section and key alone, lines ending in CR LF. The
    // other settings are not filled in with their defaults.
    EXPECT_EQ(readBytes(f.program.iniPath), "[Start]\r\nFix=-1\r\n");
    EXPECT_EQ(core::ReadIniInt(f.program, "Start", "Fix", 0), -1);
    ASSERT_TRUE(core::WriteIniText(f.program, "Default", "Nokori", sjis::lit("残り@日")));
    EXPECT_EQ(core::ReadIniText(f.program, "Default", "Nokori", "x"), sjis::lit("残り@日"));
    ASSERT_TRUE(core::WriteIniText(f.program, "DefColor", "Back0", std::string(300, '9')));
    // A text comes back with at most 254 bytes, so of the 300 nines written the last 46 are
    // missing.
    EXPECT_EQ(core::ReadIniText(f.program, "DefColor", "Back0", ""), std::string(254, '9'));
}

TEST(SettingsAccess, WriteSettingStoresTheSharedValueAsTheFileHoldsIt) {
    TempDir dir;
    Fixture f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    // One field of each kind: a 16-bit number, a position and a text.
    f.program.settings.Start.Fix = -1;
    f.program.settings.Start.Left = -4500;
    f.program.settings.Default.Keika = sjis::lit("@日前");
    ASSERT_TRUE(core::WriteSetting(f.program, core::keys::Start::Fix));
    ASSERT_TRUE(core::WriteSetting(f.program, core::keys::Start::Left));
    ASSERT_TRUE(core::WriteSetting(f.program, core::keys::Default::Keika));
    // Left joins Fix under the existing [Start] heading, and [Default] is added at the end when
    // its first key is written.
    EXPECT_EQ(readBytes(f.program.iniPath),
              sjis::lit("[Start]\r\nFix=-1\r\nLeft=-4500\r\n[Default]\r\nKeika=@日前\r\n"));
}

TEST(SettingsAccess, NoPathMeansDefaultsAndNoWrite) {
    // iniPath is left as the fixture made it; no test step sets one.
    Fixture f;
    EXPECT_EQ(core::ReadIniText(f.program, "Start", "Control", "d"), "d");
    EXPECT_FALSE(core::WriteIniText(f.program, "Start", "Fix", "-1"));
}

using fusen_test::ScopedEnv;

TEST(SetIniPath, WritableProgramFolderHoldsTheFile) {
    TempDir prog, config;
    // Points the fallback at a temporary folder, so a wrong choice would show there and not touch
    // the user's own settings.
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().string());
    Fixture f;
    core::SetIniPath(f.program, "FUSENBAN.INI", prog.path());
    EXPECT_EQ(f.program.iniPath, prog / "FUSENBAN.INI");
    core::SetIniPath(f.program, "FUSENBAN.INI", prog.path() / "");  // a folder written with its slash
    // Compared as strings, because two paths are equal even when one has a doubled slash, and that
    // is the mistake to be found.
    EXPECT_EQ(f.program.iniPath.string(), (prog / "FUSENBAN.INI").string());
    EXPECT_FALSE(fs::exists(config / "fusenban"));
}

TEST(SetIniPath, MissingProgramFolderFallsBackToTheConfigFolder) {
    TempDir config;
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().string());
    Fixture f;
    core::SetIniPath(f.program, "FUSENBAN.INI", config / "no-such-folder");
    EXPECT_EQ(f.program.iniPath, config / "fusenban" / "FUSENBAN.INI");
    // Choosing the path also creates the folder, so the write that follows finds a place for its
    // file.
    EXPECT_TRUE(fs::is_directory(config / "fusenban"));
    EXPECT_TRUE(core::WriteIniText(f.program, "Start", "Fix", "-1"));
}

TEST(SetIniPath, ReadOnlyProgramFolderUsesTheConfigFolder) {
    TempDir prog, config;
    ::chmod(prog.path().c_str(), 0555);
    const fs::path progDir = prog.path(), configDir = config.path();
    std::string failure = profile_test::inChild(
        [&]() -> std::string {
            ::setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
            Fixture f;
            core::SetIniPath(f.program, "FUSENBAN.INI", progDir);
            if (f.program.iniPath != configDir / "fusenban" / "FUSENBAN.INI")
                return "path " + f.program.iniPath.string();
            // The right path is not enough: the setting must really be stored there, or it would
            // be lost at the next start.
            if (!core::WriteIniText(f.program, "Start", "Fix", "-1")) return "the setting was not kept";
            return {};
        },
        true);
    EXPECT_EQ(failure, "");
}

TEST(SetIniPath, ConfigFolderDefaultsToDotConfig) {
    TempDir home;
    // The variable must be unset, not merely changed, for the .config folder under HOME to be
    // used.
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv homeVar("HOME", home.path().string());
    EXPECT_EQ(core::UserConfigDirectory(), home / ".config" / "fusenban");
    // Set on top of the unset state above. The guards are undone in reverse order, so the variable
    // ends as it was before the test.
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/path");  // to be ignored
    EXPECT_EQ(core::UserConfigDirectory(), home / ".config" / "fusenban");
    Fixture f;
    core::SetIniPath(f.program, "FUSENBAN.INI", home / "missing");
    // The temporary home starts out empty, so .config itself had to be created as well.
    EXPECT_TRUE(fs::is_directory(home / ".config" / "fusenban"));
}

TEST(SetIniPath, ExecutableFolderIsThatOfTheTestProgram) {
    const fs::path dir = core::ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    // This depends on the name of the test binary; renaming the build target means changing the
    // name here.
    EXPECT_TRUE(fs::exists(dir / "test_settings_file"));
}

}  // namespace

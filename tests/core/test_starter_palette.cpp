// The palette of the very first start: written once into a new settings file, never into an
// existing one, and in use for the run even where the file cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <set>

#include "core/colour_text.h"
#include "core/settings_file.h"
#include "core/starter_palette.h"
#include "profile_test_support.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"

namespace {

using profile_test::readBytes;
using profile_test::TempDir;
using profile_test::writeBytes;
namespace fs = std::filesystem;

void expectStarterPalette(const core::PaletteSettings& p) {
    for (int n = 1; n < core::kPaletteEntries; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(p.Back[n], core::kStarterPalette[n - 1].back);
        EXPECT_EQ(p.Fore[n], core::kStarterPalette[n - 1].fore);
        EXPECT_EQ(p.Name[n], sjis::lit(core::kStarterPalette[n - 1].name));
    }
}

TEST(StarterPalette, TheFirstStartWritesItAndTheNextStartReadsItBack) {
    TempDir dir;
    fusen_test::FixedProgram firstRun(dir.path());
    core::Program& first = firstRun.program;
    first.iniPath = dir.path() / "FUSENBAN.INI";
    core::LoadSettings(first);
    ASSERT_TRUE(core::PlantStarterPalette(first));
    expectStarterPalette(first.settings.DefColor);
    ASSERT_TRUE(fs::exists(first.iniPath));
    const std::string written = readBytes(first.iniPath);
    EXPECT_NE(written.find(sjis::lit("Name1=黄色\r\n")), std::string::npos) << written;

    fusen_test::FixedProgram nextRun(dir.path());
    core::Program& next = nextRun.program;
    next.iniPath = first.iniPath;
    core::LoadSettings(next);
    EXPECT_FALSE(core::PlantStarterPalette(next));
    expectStarterPalette(next.settings.DefColor);
    EXPECT_EQ(readBytes(first.iniPath), written);
    // Keys the palette does not name keep the defaults of a missing key.
    EXPECT_EQ(next.settings.Default.Waku, core::Settings::defaults().Default.Waku);
    EXPECT_EQ(next.settings.DefColor.Back[0], core::Settings::defaults().DefColor.Back[0]);
}

TEST(StarterPalette, AnExistingSettingsFileIsNeverTouched) {
    // Empty, a blank palette the user chose, and one of another section only: all stay as they are.
    for (const std::string& bytes : {std::string(), sjis::lit("[DefColor]\r\nBack1=255 255 255\r\nName1=\r\n"),
                                     sjis::lit("[Start]\r\nFix=-1\r\n")}) {
        TempDir dir;
        fusen_test::FixedProgram run(dir.path());
        core::Program& program = run.program;
        program.iniPath = dir.path() / "FUSENBAN.INI";
        writeBytes(program.iniPath, bytes);
        core::LoadSettings(program);
        const core::PaletteSettings before = program.settings.DefColor;
        EXPECT_FALSE(core::PlantStarterPalette(program));
        EXPECT_EQ(readBytes(program.iniPath), bytes);
        EXPECT_EQ(program.settings.DefColor.Back, before.Back);
        EXPECT_EQ(program.settings.DefColor.Name, before.Name);
    }
}

TEST(StarterPalette, AFileThatCannotBeWrittenDoesNotStopTheRun) {
    // A settings folder that is a plain file: no user, root included, can create the file in it.
    TempDir dir;
    writeBytes(dir.path() / "config", "not a folder");
    fusen_test::FixedProgram run(dir.path());
    core::Program& program = run.program;
    program.iniPath = dir.path() / "config" / "FUSENBAN.INI";
    core::LoadSettings(program);
    EXPECT_TRUE(core::PlantStarterPalette(program));
    expectStarterPalette(program.settings.DefColor);
    EXPECT_FALSE(fs::exists(program.iniPath));
}

// Every scheme is told apart from the others and its text is readable on its background.
TEST(StarterPalette, SchemesAreDistinctNamedAndReadable) {
    std::set<std::string> backs, names;
    for (const core::StarterScheme& s : core::kStarterPalette) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(backs.insert(std::string(s.back) + "/" + s.fore).second);
        EXPECT_TRUE(names.insert(s.name).second);
        EXPECT_FALSE(std::string(s.name).empty());
        // Colour texts as the palette writes them, three three-digit fields.
        EXPECT_EQ(core::ColourText(core::ColourFields(s.back)), s.back);
        EXPECT_EQ(core::ColourText(core::ColourFields(s.fore)), s.fore);
        auto luma = [](std::uint32_t c) {
            return 0.299 * (c & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * ((c >> 16) & 0xFF);
        };
        EXPECT_GT(luma(core::TextToColor(s.back)) - luma(core::TextToColor(s.fore)), 100.0);
    }
    // Entry 1 is a new memo's colour: a soft yellow, not white.
    const std::uint32_t first = core::TextToColor(core::kStarterPalette[0].back);
    EXPECT_EQ(first & 0xFF, 255u);
    EXPECT_EQ((first >> 8) & 0xFF, 255u);
    EXPECT_LT((first >> 16) & 0xFF, 220u);
}

}  // namespace

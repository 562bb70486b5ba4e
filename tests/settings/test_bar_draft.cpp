// The control-bar settings' working values and rules, and what OK stores.
#include <gtest/gtest.h>

#include "core/clock_format.h"
#include "core/colour_text.h"
#include "core/settings_keys.h"
#include "settings/bar_draft.h"
#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/temp_dir.h"

namespace {

using fusen_test::readBytes;
using fusen_test::writeBytes;
using settings::BarColour;
using settings::BarDraft;

// Each test gets a fresh program whose settings file lies in a temporary folder, so a commit
// writes a real file. The six components of scheme 0 all differ, so a bar that reads the wrong
// colour or component shows up in the numbers.
struct BarDraftTest : ::testing::Test {
    BarDraftTest() {
        f.program.iniPath = dir / "FUSENBAN.INI";
        f.program.settings.DefColor.Back[0] = "010 020 030";
        f.program.settings.DefColor.Fore[0] = "200 210 220";
    }
    fusen_test::TempDir dir;
    fusen_test::FixedProgram f{".", fusen_test::kExampleDay};
};

TEST_F(BarDraftTest, OpensOnTheBackgroundWithTheClockRendered) {
    const BarDraft d(f.program);
    EXPECT_EQ(d.colour(), BarColour::Back);
    EXPECT_EQ(d.bars().values, (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(d.sample().back, core::TextToColor("010 020 030"));
    EXPECT_EQ(d.sample().fore, core::TextToColor("200 210 220"));
    // The clock format below rendered for the example day, 3 May 1995, without its braces. Heisei
    // 1 is 1989, so 1995 is year 7.
    EXPECT_EQ(d.sample().caption, sjis::lit("平成7年5月3日(水)"));
    EXPECT_EQ(d.frameStyle(), 1);
    EXPECT_EQ(d.clockFormat(), sjis::lit("{gggge年m月d日(aaa)}"));
}

TEST_F(BarDraftTest, GreenToFiveOnTheTextAfterSwitchingWithoutAChange) {
    BarDraft d(f.program);
    d.selectColour(BarColour::Fore);
    EXPECT_EQ(d.bars().values, (std::array<int, 3>{200, 210, 220}));
    EXPECT_EQ(d.backText(), "010 020 030");
    EXPECT_EQ(d.foreText(), "200 210 220");
    // Component 1 is green. Only that group of the selected colour's text changes, padded to three
    // digits: "200 210 220" becomes "200 005 220".
    d.scroll(1, 5);
    EXPECT_EQ(d.foreText(), "200 005 220");
    EXPECT_EQ(d.backText(), "010 020 030");
    EXPECT_EQ(d.sample().fore, core::TextToColor("200 005 220"));
    // The caption gives the plain number, 5, where the colour text has 005.
    EXPECT_EQ(settings::ComponentCaption(1, d.bars().values[1]), sjis::lit("緑：5"));
    d.selectColour(BarColour::Back);
    // The bars are loaded again from the background's own text, not left at 200, 5, 220.
    EXPECT_EQ(d.bars().values, (std::array<int, 3>{10, 20, 30}));
    d.scroll(2, 255);
    EXPECT_EQ(d.backText(), "010 020 255");
    EXPECT_EQ(d.foreText(), "200 005 220");
}

TEST_F(BarDraftTest, ClockSampleFollowsTheFormatWhenChosenOrLeft) {
    BarDraft d(f.program);
    // Editing only keeps the text; the sample changes when showClockSample() renders it. In this
    // format m is the month and nn the minutes.
    d.editClockFormat("{yyyy/m/d ddd hh:nn}");
    EXPECT_EQ(d.sample().caption, sjis::lit("平成7年5月3日(水)"));  // not yet: typing goes on
    d.showClockSample();
    EXPECT_EQ(d.sample().caption, "1995/5/3 Wed 15:07");
    d.editClockFormat(settings::ClockFormatItems().back());
    d.showClockSample();
    EXPECT_EQ(d.sample().caption, sjis::lit("(なし)"));  // no braces: shown as it is
    ASSERT_TRUE(d.commit());
    EXPECT_EQ(f.program.settings.Start.Control, sjis::lit("(なし)"));
}

TEST_F(BarDraftTest, OkWritesNineValuesInOrderAndAsksForARestyle) {
    // Top and Mine are not among the nine values, so they must survive. The missing keys go after
    // them in [Start], and the missing section is added at the end.
    writeBytes(f.program.iniPath, "[Start]\r\nTop=15\r\nMine=1\r\n");
    BarDraft d(f.program);
    d.selectColour(BarColour::Fore);
    d.scroll(0, 0);
    d.selectFrameStyle(2);
    d.sample().chooseFont("IPAGothic");
    d.sample().italic = true;
    ASSERT_TRUE(d.sample().applyFontSizeText("8"));
    d.editClockFormat("{hh:nn}");
    ASSERT_TRUE(d.commit());
    EXPECT_EQ(f.program.shared.BarRestyle, 1);
    // Flags are stored as 0 and -1, and the empty Name0 is written all the same.
    EXPECT_EQ(readBytes(f.program.iniPath),
              "[Start]\r\nTop=15\r\nMine=1\r\nControl={hh:nn}\r\nFont=IPAGothic\r\nFontSize=8\r\nFontBold=0\r\n"
              "FontItalic=-1\r\nWaku=2\r\n[DefColor]\r\nBack0=010 020 030\r\nFore0=000 210 220\r\nName0=\r\n");
    const core::StartSettings& s = f.program.settings.Start;
    EXPECT_EQ(s.Waku, 2);
    EXPECT_EQ(s.Font, "IPAGothic");
    EXPECT_EQ(s.FontSize, 8);
    EXPECT_EQ(s.FontItalic, -1);
    EXPECT_EQ(f.program.settings.DefColor.Fore[0], "000 210 220");
}

TEST_F(BarDraftTest, OkWithoutAChangeRewritesTheValuesTheyHad) {
    f.program.settings.Start.Waku = 2;
    f.program.settings.Start.FontBold = -1;
    f.program.settings.DefColor.Name[0] = "";
    // With the file first written in the order OK uses, the commit finds its keys there and must
    // put back the same bytes.
    ASSERT_TRUE(core::WriteSettings(f.program, settings::BarWriteOrder()));
    const std::string before = readBytes(f.program.iniPath);
    // Copied before the commit, which stores into the same settings; comparing them with
    // themselves would prove nothing.
    core::Settings shared = f.program.settings;
    ASSERT_TRUE(BarDraft(f.program).commit());
    EXPECT_EQ(readBytes(f.program.iniPath), before);
    for (const auto& k : core::SettingKeys())
        EXPECT_EQ(core::FormatSetting(k, f.program.settings), core::FormatSetting(k, shared)) << k.key;
}

TEST_F(BarDraftTest, StoredValuesWithoutAnOptionOpenOnTheLookAlike) {
    f.program.settings.Start.Waku = 9;
    f.program.settings.DefColor.Back[0] = "300 000 999";
    BarDraft d(f.program);
    EXPECT_EQ(d.frameStyle(), 1);
    // The bars stop at 255, so 300 and 999 both become 255, while the sample still draws the
    // stored text.
    EXPECT_EQ(d.bars().values, (std::array<int, 3>{255, 0, 255}));
    EXPECT_EQ(d.sample().back, core::TextToColor("300 000 999"));
    // No bar was moved, yet OK stores what the dialog opened on: frame style 1 for 9, and the
    // limited colour.
    ASSERT_TRUE(d.commit());
    EXPECT_EQ(f.program.settings.Start.Waku, 1);
    EXPECT_EQ(f.program.settings.DefColor.Back[0], "255 000 255");
}

}  // namespace

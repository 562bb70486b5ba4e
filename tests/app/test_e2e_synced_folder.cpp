// The real program on a data folder that another machine keeps in step: the synchronising program
// puts the file it receives in place by rename while the program runs.
#include <sys/stat.h>

#include <chrono>

#include "core/data_file.h"
#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;

struct Identity {
    dev_t device;
    ino_t inode;
    timespec mtime;
};

Identity identityOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return {st.st_dev, st.st_ino, st.st_mtim};
}

// As Syncthing does it: the whole file under a temporary name, then one rename over the data file.
void arrive(const fs::path& folder, const std::string& bytes) {
    writeBytes(folder / ".syncthing.FUSENBAN.DAT.tmp", bytes);
    fs::rename(folder / ".syncthing.FUSENBAN.DAT.tmp", folder / "FUSENBAN.DAT");
}

std::vector<fs::path> keptCopies(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("FUSENBAN-")) out.push_back(e.path());
    return out;
}

class SyncedFolderEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    }
    // How long until the program's windows stand at `expected`; fails past 10 s.
    std::chrono::milliseconds timeUntilPlaces(const Places& expected) {
        const auto start = std::chrono::steady_clock::now();
        const Places seen = waitForPlaces(expected, 10s);
        EXPECT_EQ(seen, expected);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }
};

// Memos that arrive while the program has nothing unsaved appear (made, moved, closed) as a restart
// would show them, and the program does not save the file it was given: a save of its own would
// go back to the other machine and start a round of saves between the two.
TEST_F(SyncedFolderEndToEnd, MemosThatArriveAppearWithoutASaveOfTheirOwn) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "ここのメモ")}));
    startProgram();
    ASSERT_EQ(placesOf(waitForWindows(2, 20s)), (Places{{200, 200}, {300, 20}}));

    const std::string two = fileOf({memo(6000, 6000, "届いたメモ", 0xA0FFA0u), memo(1500, 4500, "二つ目")});
    arrive(dir_, two);
    const auto took = timeUntilPlaces({{100, 300}, {300, 20}, {400, 400}});
    EXPECT_LT(took, 2s) << "noticed after " << took.count() << " ms";
    const Identity given = identityOf(dir_ / "FUSENBAN.DAT");

    arrive(dir_, fileOf({memo(1500, 4500, "二つ目")}));  // one deleted on the other machine
    timeUntilPlaces({{100, 300}, {300, 20}});
    const Identity second = identityOf(dir_ / "FUSENBAN.DAT");
    EXPECT_NE(second.inode, given.inode);
    std::this_thread::sleep_for(1500ms);  // a few ticks: nothing is saved meanwhile
    EXPECT_EQ(identityOf(dir_ / "FUSENBAN.DAT").inode, second.inode) << "the program saved the file it was given";
    EXPECT_TRUE(sameTime(identityOf(dir_ / "FUSENBAN.DAT").mtime, second.mtime));
    terminate();
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf({memo(1500, 4500, "二つ目")}));
    EXPECT_TRUE(keptCopies(dir_.path()).empty());
}

// A memo moved away and back leaves nothing unsaved: a backup put back meanwhile is shown, and
// the exit does not save over it.
TEST_F(SyncedFolderEndToEnd, AMemoMovedAwayAndBackLeavesNothingToKeep) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "元のメモ")}));
    startProgram();
    ASSERT_EQ(placesOf(waitForWindows(2, 20s)), (Places{{200, 200}, {300, 20}}));
    run("xdotool mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 240 230 sleep 0.1 "
        "mousemove 260 250 sleep 0.3 mouseup 1 sleep 0.5");
    ASSERT_EQ(waitForPlaces({{250, 240}, {300, 20}}, 10s), (Places{{250, 240}, {300, 20}}));
    run("xdotool mousemove 260 250 sleep 0.2 mousedown 1 sleep 0.2 mousemove 230 230 sleep 0.1 "
        "mousemove 210 210 sleep 0.3 mouseup 1 sleep 0.5");
    ASSERT_EQ(waitForPlaces({{200, 200}, {300, 20}}, 10s), (Places{{200, 200}, {300, 20}}));

    const std::string restored =
        fileOf({memo(6000, 6000, "戻したメモ一", 0xA0FFA0u), memo(1500, 4500, "戻したメモ二")});
    arrive(dir_, restored);
    timeUntilPlaces({{100, 300}, {300, 20}, {400, 400}});
    terminate();
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), restored) << "saved over the restored file";
    EXPECT_TRUE(keptCopies(dir_.path()).empty());
}

// A file arrives while a memo moved here is not saved yet: both are kept. The program's memos go
// into FUSENBAN.DAT at once (so the other machine gets them), the arrived file stays as a copy
// beside it, and the user is told where.
TEST_F(SyncedFolderEndToEnd, ChangesOnBothSidesAreBothKept) {
    const std::vector<core::MemoRecord> here = {memo(3000, 3000, "ここで動かすメモ")};
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf(here));
    startProgram();
    ASSERT_EQ(placesOf(waitForWindows(2, 20s)), (Places{{200, 200}, {300, 20}}));
    run("xdotool mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 240 230 sleep 0.1 "
        "mousemove 260 250 sleep 0.3 mouseup 1 sleep 0.5");
    ASSERT_EQ(waitForPlaces({{250, 240}, {300, 20}}, 10s), (Places{{250, 240}, {300, 20}}));

    const std::string other = fileOf({memo(7500, 1500, "別の機械のメモ")});
    arrive(dir_, other);
    ASSERT_EQ(waitForWindows(3, 10s).size(), 3u) << "the user was not told where the other file is";
    const std::vector<fs::path> kept = keptCopies(dir_.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readBytes(kept[0]), other);
    run("xdotool key Return");
    ASSERT_EQ(waitForWindows(2, 10s).size(), 2u);
    std::vector<core::MemoRecord> moved = here;
    moved[0].Left = 250 * kTpp;
    moved[0].Top = 240 * kTpp;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (readBytes(dir_ / "FUSENBAN.DAT") != fileOf(moved) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(moved)) << "the memos of this machine were not saved";
    terminate();
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(moved));
    EXPECT_EQ(keptCopies(dir_.path()).size(), 1u);
}

// A conflict copy that Syncthing makes is named to the user once, also one that was there before
// the program started; one that is written again is not named a second time.
TEST_F(SyncedFolderEndToEnd, ConflictCopiesAreNamedOnce) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "メモ")}));
    const fs::path before = dir_ / "FUSENBAN.sync-conflict-20270101-090000-AAAAAAA.DAT";
    writeBytes(before, fileOf({memo(1500, 1500, "前からの衝突")}));
    startProgram();
    ASSERT_EQ(waitForWindows(3, 20s).size(), 3u) << "the conflict copy found at the start was not named";
    run("xdotool key Return");
    ASSERT_EQ(waitForWindows(2, 10s).size(), 2u);

    const fs::path later = dir_ / "FUSENBAN.sync-conflict-20270102-101010-BBBBBBB.LOG";
    writeBytes(later, sjis::lit("*** 削除日付：R9/1/2 SAT 10:10 ***\r\n消したメモ\r\n\r\n"));
    ASSERT_EQ(waitForWindows(3, 10s).size(), 3u) << "a new conflict copy was not named";
    run("xdotool key Return");
    ASSERT_EQ(waitForWindows(2, 10s).size(), 2u);

    writeBytes(later, sjis::lit("書き直し\r\n"));
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(programWindows().size(), 2u) << "a conflict copy was named twice";
    terminate();
}

}  // namespace

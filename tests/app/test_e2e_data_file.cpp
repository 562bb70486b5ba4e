// The real program and its data file under real trouble: a disk that fills up while it runs (a
// small tmpfs). A data file put in place behind its back: test_e2e_synced_folder.cpp.
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/data_file.h"
#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;

// Fills the file system of `folder` to the last byte; the file is removed to free it again.
void fillUp(const fs::path& filler) {
    std::FILE* f = std::fopen(filler.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
    // What is left after the last whole block goes byte by byte.
    f = std::fopen((filler.string() + ".rest").c_str(), "wb");
    if (f) {
        while (std::fputc('x', f) != EOF && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
}

class DataFileEndToEnd : public EndToEnd {
protected:
    // The program with its data folder at `data` (a portable copy keeps its memos in the folder it
    // starts in).
    void startIn(const fs::path& data) {
        ASSERT_EQ(::chdir(data.c_str()), 0);
        startProgram();
        ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    }
    void dragFirstMemo() {
        run("xdotool mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 240 230 sleep 0.1 "
            "mousemove 260 250 sleep 0.3 mouseup 1 sleep 0.5");
    }
};

// A full disk at the exit: the program asks instead of ending, FUSENBAN.DAT stays the previous
// whole file all along, and once room is made "はい" saves the moved memo.
TEST_F(DataFileEndToEnd, AFullDiskAtTheExitAsksAndTheSaveSucceedsOnceThereIsRoom) {
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs (needs root): " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};

    const std::vector<core::MemoRecord> memos = {memo(3000, 3000, "満杯のディスク", 0xA0FFFFu)};
    const std::string data = fileOf(memos);
    writeBytes(small / "FUSENBAN.DAT", data);
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startIn(small);
    ASSERT_EQ(placesOf(waitForWindows(2, 20s)), (Places{{200, 200}, {300, 20}}));

    fillUp(small / "filler");
    dragFirstMemo();
    const Places moved = {{250, 240}, {300, 20}};
    ASSERT_EQ(waitForPlaces(moved, 10s), moved);

    program_.signal(SIGTERM);
    // The question: a third window of the program's title; the program runs on meanwhile.
    ASSERT_EQ(waitForWindows(3, 10s).size(), 3u) << "no question after the failed save";
    EXPECT_FALSE(program_.wait(1s).has_value()) << "the program ended without saving";
    EXPECT_EQ(readBytes(small / "FUSENBAN.DAT"), data) << "the data file is not the previous whole file";

    fs::remove(small / "filler");
    fs::remove(small / "filler.rest");
    run("xdotool key Return");  // "はい": try again
    const auto status = program_.wait(10s);
    ASSERT_TRUE(status.has_value()) << "the save after the room was made did not end the program";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;

    std::vector<core::MemoRecord> saved = memos;
    saved[0].Left = 250 * kTpp;
    saved[0].Top = 240 * kTpp;
    EXPECT_EQ(readBytes(small / "FUSENBAN.DAT"), fileOf(saved));
    EXPECT_FALSE(fs::exists(small / "~FUSENBA.TMP"));
    EXPECT_FALSE(fs::exists(small / core::kSaveTempName));
}

}  // namespace

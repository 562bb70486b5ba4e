// The X server goes away under the running program (the session ends, a forwarded display
// drops): the memos are saved as the exit command saves them before the program ends.
#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;

class DisplayLoss : public EndToEnd {
protected:
    // Kills the X server and waits for the program to end.
    void loseTheDisplay(int signal) {
        xvfb_.signal(signal);
        ASSERT_TRUE(xvfb_.wait(10s).has_value()) << "Xvfb did not end";
        const auto status = program_.wait(15s);
        ASSERT_TRUE(status.has_value()) << "the program went on without its display";
        EXPECT_FALSE(WIFSIGNALED(*status)) << "ended by signal " << WTERMSIG(*status);
    }
};

TEST_F(DisplayLoss, AMovedMemoIsSavedWhenTheXServerDies) {
    for (int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal == SIGKILL ? "the server killed" : "the server ended");
        if (signal != SIGKILL) {
            startXvfb();
            ::setenv("DISPLAY", display_.c_str(), 1);
        }
        const std::vector<core::MemoRecord> memos = {memo(3000, 3000, "移動するメモ", 0xA0FFFFu)};
        writeBytes(dir_ / "FUSENBAN.DAT", fileOf(memos));
        writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
        startProgram();
        ASSERT_EQ(placesOf(waitForWindows(2, 20s)), (Places{{200, 200}, {300, 20}}));

        run("xdotool mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 240 230 sleep 0.1 "
            "mousemove 260 250 sleep 0.3 mouseup 1 sleep 0.3");
        const Places moved = {{250, 240}, {300, 20}};
        ASSERT_EQ(waitForPlaces(moved, 10s), moved);
        std::this_thread::sleep_for(300ms);
        ASSERT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(memos)) << "saved before the end (\"Save\" is off)";

        loseTheDisplay(signal);
        std::vector<core::MemoRecord> saved = memos;
        saved[0].Left = 250 * kTpp;
        saved[0].Top = 240 * kTpp;
        EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(saved));
        EXPECT_FALSE(fs::exists(dir_ / "~FUSENBA.TMP"));
    }
}

// Nothing changed: nothing is written, as the exit command writes nothing then.
TEST_F(DisplayLoss, WithoutAChangeNothingIsWritten) {
    const std::string data = fileOf({memo(3000, 3000, "そのまま", 0xA0FFFFu)});
    writeBytes(dir_ / "FUSENBAN.DAT", data);
    startProgram();
    ASSERT_EQ(waitForWindows(2, 20s).size(), 2u);
    const auto before = modified(dir_ / "FUSENBAN.DAT");
    std::this_thread::sleep_for(20ms);

    loseTheDisplay(SIGKILL);
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), data);
    EXPECT_TRUE(sameTime(modified(dir_ / "FUSENBAN.DAT"), before)) << "the data file was written";
    EXPECT_FALSE(fs::exists(dir_ / "~FUSENBA.TMP"));
}

}  // namespace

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
        DraggedMemo memos;
        ASSERT_NO_FATAL_FAILURE(startAndDragAMemo(memos));
        std::this_thread::sleep_for(300ms);
        ASSERT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(memos.before)) << "saved before the end (\"Save\" is off)";

        loseTheDisplay(signal);
        EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(memos.after));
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

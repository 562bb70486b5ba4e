// Two sessions of one user on two displays, one data folder: the program of the second session
// ends at once and silently, and the first one's memos and saves are left alone.
#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;

TEST_F(EndToEnd, ASecondDisplayOnTheSameDataFolderEndsSilently) {
    const std::vector<core::MemoRecord> memos = {memo(3000, 3000, "一つのフォルダ", 0xA0FFFFu)};
    const std::string data = fileOf(memos);
    writeBytes(dir_ / "FUSENBAN.DAT", data);
    const std::string ini = sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n");
    writeBytes(dir_ / "FUSENBAN.INI", ini);
    startProgram();
    ASSERT_EQ(waitForWindows(2, 20s).size(), 2u);

    // A save cut off in the first session would look like this to the second one.
    writeBytes(dir_ / "~FUSENBA.TMP", data);

    Process otherServer;
    std::string otherDisplay;
    launchXvfb(otherServer, otherDisplay);
    ASSERT_NE(otherDisplay, display_);
    ::setenv("DISPLAY", otherDisplay.c_str(), 1);
    Process second({(dir_ / "fusenban").string()});
    ::setenv("DISPLAY", display_.c_str(), 1);

    const auto status = second.wait(10s);
    ASSERT_TRUE(status.has_value()) << "the program of the second display kept running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    // No window of its own (its recovery question would be one) and none lost by the first.
    ::setenv("DISPLAY", otherDisplay.c_str(), 1);
    EXPECT_TRUE(programWindows().empty());
    ::setenv("DISPLAY", display_.c_str(), 1);
    EXPECT_EQ(programWindows().size(), 2u);
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), data);
    EXPECT_EQ(readBytes(dir_ / "~FUSENBA.TMP"), data);
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.INI"), ini);

    fs::remove(dir_ / "~FUSENBA.TMP");
    terminate();
}

}  // namespace

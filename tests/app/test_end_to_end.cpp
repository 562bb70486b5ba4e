// The real program on a real X server (Xvfb): its windows appear where the files say, a second
// copy ends at once, a memo dragged with the mouse is saved at SIGTERM, and after a restart an
// end without changes writes nothing. A FIFO in the place of its files never holds the start.
#include <sys/stat.h>

#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;

TEST_F(EndToEnd, WindowsDragSaveAndRestart) {
    const auto yellow = 0xA0FFFFu, green = 0xA0FFA0u, pink = 0xC8C8FFu;
    const std::vector<core::MemoRecord> memos = {memo(1500, 1500, "買い物\r\n牛乳", yellow),
                                                 memo(6000, 3000, "会議 10時", green),
                                                 memo(3000, 6000, "固定メモ", pink, '1')};
    const std::string data = fileOf(memos);
    writeBytes(dir_ / "FUSENBAN.DAT", data);
    const std::string ini = sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\nControl={yyyy/m/d hh:nn:ss}\r\n");
    writeBytes(dir_ / "FUSENBAN.INI", ini);

    // The bar and three memos, at the stored twips.
    startProgram();
    const auto windows = waitForWindows(4, 20s);
    ASSERT_EQ(placesOf(windows), (Places{{100, 100}, {200, 400}, {300, 20}, {400, 200}}));
    for (const auto& w : windows) EXPECT_GT(w.width, 10);

    // A second copy ends at once, silently, and changes nothing.
    {
        Process second({(dir_ / "fusenban").string()});
        const auto status = second.wait(5s);
        ASSERT_TRUE(status.has_value()) << "a second instance kept running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        EXPECT_EQ(programWindows().size(), 4u);
        EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), data);
        EXPECT_EQ(readBytes(dir_ / "FUSENBAN.INI"), ini);
    }

    // Drag the first memo by (90, 40) pixels with real mouse events; the fixed one does not move.
    run("xdotool mousemove 110 110 sleep 0.2 mousedown 1 sleep 0.2 mousemove 140 125 sleep 0.1 "
        "mousemove 170 135 sleep 0.1 mousemove 200 150 sleep 0.3 mouseup 1 sleep 0.2");
    run("xdotool mousemove 210 410 sleep 0.2 mousedown 1 sleep 0.2 mousemove 300 450 sleep 0.3 mouseup 1 "
        "sleep 0.2");
    const Places moved = {{190, 140}, {200, 400}, {300, 20}, {400, 200}};
    EXPECT_EQ(waitForPlaces(moved, 10s), moved);
    std::this_thread::sleep_for(500ms);                 // the release follows the last move
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), data);  // saved only at the end ("Save" is off)

    terminate();
    std::vector<core::MemoRecord> saved = memos;
    saved[0].Left = 190 * kTpp;
    saved[0].Top = 140 * kTpp;
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(saved));
    EXPECT_FALSE(fs::exists(dir_ / "~FUSENBA.TMP"));
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.INI"), ini);  // a memo's drag is no setting

    // After a restart the memo is where it was left; ending without a change writes nothing.
    const auto before = modified(dir_ / "FUSENBAN.DAT");
    std::this_thread::sleep_for(20ms);
    startProgram();
    EXPECT_EQ(placesOf(waitForWindows(4, 20s)), moved);
    terminate();
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(saved));
    EXPECT_TRUE(sameTime(modified(dir_ / "FUSENBAN.DAT"), before)) << "the data file was written again";
    EXPECT_FALSE(fs::exists(dir_ / "~FUSENBA.TMP"));
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.INI"), ini);
}

TEST_F(EndToEnd, ExitChosenFromTheBarMenuByItsAccessKeySavesTheMovedMemo) {
    DraggedMemo memos;
    ASSERT_NO_FATAL_FAILURE(startAndDragAMemo(memos));

    // The memo stays out of the task bar without being transient for the program (a window
    // manager would keep a transient window above the bar); the bar is in the task bar.
    for (const auto& w : programWindows()) {
        const std::string props = run("xprop -id " + w.id + " WM_TRANSIENT_FOR _NET_WM_STATE 2>/dev/null");
        const bool isBar = w.x == 300 && w.y == 20;
        EXPECT_EQ(props.find("_NET_WM_STATE_SKIP_TASKBAR") != std::string::npos, !isBar) << props;
        EXPECT_NE(props.find("WM_TRANSIENT_FOR:  not found"), std::string::npos) << props;
    }

    // A real right click on the bar opens its menu; "x" chooses "ﾌｾﾝﾊﾞﾝ の終了".
    run("xdotool mousemove 330 30 sleep 0.2 click 3 sleep 0.8 key x");
    const auto status = program_.wait(10s);
    ASSERT_TRUE(status.has_value()) << "the exit item did not end the program";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;

    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(memos.after));
    EXPECT_FALSE(fs::exists(dir_ / "~FUSENBA.TMP"));
}

// A FIFO as the settings file: the start goes on with the defaults after saying why, and the
// FIFO stays. A FIFO as the data file: the start ends with the file error instead of waiting.
TEST_F(EndToEnd, AFifoInThePlaceOfTheSettingsOrTheDataFileNeverHoldsTheStart) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "メモ", 0xA0FFFFu)}));
    ASSERT_EQ(::mkfifo((dir_ / "FUSENBAN.INI").c_str(), 0600), 0);
    startProgram();
    const auto message = waitForWindows(1, 20s);
    ASSERT_EQ(message.size(), 1u) << "the start waits on the FIFO";
    run("xdotool windowfocus --sync " + message[0].id + " key Return");
    // The bar at its default place (the top edge) and the memo.
    const Places places = placesOf(waitForWindows(2, 20s));
    ASSERT_EQ(places.size(), 2u);
    EXPECT_NE(std::find(places.begin(), places.end(), Places::value_type{200, 200}), places.end());
    terminate();
    struct stat st {};
    ASSERT_EQ(::lstat((dir_ / "FUSENBAN.INI").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    fs::remove(dir_ / "FUSENBAN.INI");
    fs::remove(dir_ / "FUSENBAN.DAT");
    ASSERT_EQ(::mkfifo((dir_ / "FUSENBAN.DAT").c_str(), 0600), 0);
    startProgram();
    const auto error = waitForWindows(1, 20s);
    ASSERT_EQ(error.size(), 1u) << "the start waits on the FIFO";
    run("xdotool windowfocus --sync " + error[0].id + " key Return");
    const auto status = program_.wait(10s);
    ASSERT_TRUE(status.has_value()) << "the program went on after the file error";
    ASSERT_EQ(::lstat((dir_ / "FUSENBAN.DAT").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace

// The program under a real window manager (openbox): memo windows cannot be maximised, a memo the
// window manager minimises anyway comes back at the next click on the bar, and "always on top"
// changes the bar's state without giving it a new window and lifts the bar alone.
#include <sstream>

#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;

class UnderWindowManager : public EndToEndUnderOpenbox {
protected:
    static std::string property(const std::string& id, const char* name) {
        return run("xprop -id " + id + " " + name + " 2>/dev/null");
    }
    static bool isBar(const WindowBox& w) {
        return property(w.id, "_NET_WM_STATE").find("_NET_WM_STATE_SKIP_TASKBAR") == std::string::npos;
    }
    static std::optional<WindowBox> bar() {
        for (const auto& w : programWindows())
            if (isBar(w)) return w;
        return std::nullopt;
    }

};

TEST_F(UnderWindowManager, MemosCannotBeMaximisedAndAMinimisedOneComesBackAtTheNextBarClick) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "最小化されるメモ"), memo(7500, 4500, "二つ目")}));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    const Places start = {{200, 200}, {300, 20}, {500, 300}};
    ASSERT_EQ(placesOf(waitForWindows(3, 20s)), start);

    // No window can be maximised or resized; memos cannot be made full-screen either. (openbox
    // lets every normal window go full-screen and minimise, whatever the window asks; the bar is in
    // the task bar, so that stays within reach.)
    for (const auto& w : programWindows()) {
        const std::string actions = property(w.id, "_NET_WM_ALLOWED_ACTIONS");
        ASSERT_NE(actions.find("_NET_WM_ACTION_MOVE"), std::string::npos) << actions;
        EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
        EXPECT_EQ(actions.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << actions;
        if (!isBar(w)) {
            EXPECT_EQ(actions.find("_NET_WM_ACTION_FULLSCREEN"), std::string::npos) << actions;
        }
    }

    std::string memoId;
    for (const auto& w : programWindows())
        if (w.x == 200 && w.y == 200) memoId = w.id;
    ASSERT_FALSE(memoId.empty());
    run("wmctrl -i -r " + memoId + " -b add,maximized_vert,maximized_horz; sleep 0.5");
    EXPECT_EQ(placesOf(programWindows()), start) << "a memo was maximised";
    EXPECT_EQ(property(memoId, "_NET_WM_STATE").find("MAXIMIZED"), std::string::npos);

    // The window manager minimises it anyway (a shortcut, a task switcher): it is out of sight
    // until the next left click on the bar.
    run("xdotool windowminimize " + memoId + "; sleep 0.5");
    ASSERT_EQ(placesOf(waitForWindows(2, 5s)), (Places{{300, 20}, {500, 300}}));
    run("xdotool mousemove 330 30 sleep 0.2 click 1 sleep 0.5");
    EXPECT_EQ(waitForPlaces(start, 10s), start);
    EXPECT_EQ(property(memoId, "_NET_WM_STATE").find("_NET_WM_STATE_HIDDEN"), std::string::npos);
}

TEST_F(UnderWindowManager, AlwaysOnTopChangesTheBarsStateButNotItsWindow) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "メモ")}));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\nTopMost=-1\r\n"));
    startProgram();
    ASSERT_EQ(waitForWindows(2, 20s).size(), 2u);
    const auto first = bar();
    ASSERT_TRUE(first);
    EXPECT_NE(property(first->id, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"), std::string::npos);

    // "t" chooses 常に手前に表示 in the bar's menu: off, then on again.
    const auto isAbove = [&] {
        return property(first->id, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
    };
    for (const bool above : {false, true}) {
        run("xdotool mousemove 330 30 sleep 0.2 click 3 sleep 0.8 key t");
        // A loaded machine may take a while to deliver the key and the window manager's answer.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (isAbove() != above && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(100ms);
        EXPECT_EQ(isAbove(), above);
        const auto now = bar();
        ASSERT_TRUE(now) << "the bar is gone";
        EXPECT_EQ(now->id, first->id) << "the bar got a new window";
        EXPECT_EQ(std::make_pair(now->x, now->y), std::make_pair(first->x, first->y));
    }
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.INI"), sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\nTopMost=-1\r\n"));
}

// Kept on top, the bar stays above every other window and above the memos; the memos lie in the
// ordinary layer: another program raised over a memo covers it, and a memo over the bar leaves
// the clock in sight. (In the program's window group, utility windows went up with the bar.)
TEST_F(UnderWindowManager, AlwaysOnTopKeepsTheBarAboveButNotTheMemos) {
    // One memo away from the bar, one lying over it (the bar at 300, 20 pixels).
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(6000, 6000, "下になるメモ"), memo(4650, 300, "バーの上")}));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\nTopMost=-1\r\n"));
    startProgram();
    ASSERT_EQ(waitForWindows(3, 20s).size(), 3u);
    const auto theBar = bar();
    ASSERT_TRUE(theBar);
    std::string under, over;
    for (const auto& w : programWindows()) {
        if (w.id == theBar->id) continue;
        (w.y > 200 ? under : over) = w.id;
    }
    ASSERT_FALSE(under.empty());
    ASSERT_FALSE(over.empty());

    // Another program covers the first memo and is clicked, as a user brings a window forward.
    Process other({"xmessage", "-geometry", "300x200+300+300", "-name", "cover", "another program"});
    ASSERT_TRUE(other.started());
    std::string otherId;
    for (int i = 0; i < 100 && otherId.empty(); ++i) {
        std::istringstream ids(run("xdotool search --onlyvisible --class xmessage 2>/dev/null"));
        ids >> otherId;
        if (otherId.empty()) std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(otherId.empty()) << "xmessage did not show";
    run("xdotool mousemove 450 450 sleep 0.2 click 1 sleep 0.5");

    // Bottom to top, as the window manager stacks them.
    const auto position = [](const std::string& decimalId) {
        const std::string stacking = run("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null");
        std::ostringstream hex;
        hex << "0x" << std::hex << std::stoul(decimalId);
        const auto at = stacking.find(hex.str() + ",");
        const auto atEnd = stacking.find(hex.str() + "\n");
        return at != std::string::npos ? at : atEnd;
    };
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (position(under) > position(otherId) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(100ms);
    ASSERT_NE(position(under), std::string::npos);
    ASSERT_NE(position(otherId), std::string::npos);
    ASSERT_NE(position(theBar->id), std::string::npos);
    EXPECT_LT(position(under), position(otherId)) << "a memo stayed above the program raised over it";
    EXPECT_LT(position(otherId), position(theBar->id)) << "the bar kept on top fell below another program";
    EXPECT_LT(position(over), position(theBar->id)) << "a memo over the bar hid its clock";
    other.kill();
}

// Weston's X window manager puts every window it manages at 32, 32 for the X side, so that
// Xwayland handed a click on any memo to the topmost one. The bar and the memos bypass it there
// and lie, for the X side too, where they ask.
class UnderWeston : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        const fs::path log = dir_ / "weston.log";
        weston_ = Process({"weston", "--backend=headless-backend.so", "--xwayland", "--width=1024", "--height=768",
                           "--idle-time=0", "--socket=fusen-wayland", "--log=" + log.string()});
        ASSERT_TRUE(weston_.started()) << "weston is missing (scripts/install-deps.sh installs it)";
        const std::string listening = "xserver listening on display ";
        const auto end = std::chrono::steady_clock::now() + 20s;
        std::string display;
        while (display.empty()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "weston started no Xwayland:\n" << readBytes(log);
            std::this_thread::sleep_for(100ms);
            const std::string text = fs::exists(log) ? readBytes(log) : std::string();
            const auto at = text.find(listening);
            if (at == std::string::npos) continue;
            const auto eol = text.find('\n', at);
            if (eol != std::string::npos) display = text.substr(at + listening.size(), eol - at - listening.size());
        }
        ::setenv("DISPLAY", display.c_str(), 1);
    }
    void TearDown() override {
        program_.kill();
        weston_.kill();
        EndToEnd::TearDown();
    }

    Process weston_;
};

TEST_F(UnderWeston, TheBarAndTheMemosLieWhereTheyAsk) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "一枚目"), memo(7500, 4500, "二枚目")}));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    const Places expected = {{200, 200}, {300, 20}, {500, 300}};  // sorted, as placesOf gives them
    EXPECT_EQ(waitForPlaces(expected, 20s), expected);
}

}  // namespace

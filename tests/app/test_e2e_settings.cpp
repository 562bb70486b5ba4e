// The settings dialogs on a real X server: opened from the bar's menu with a real right click and
// the item's access key, changed with the mouse and the keyboard, confirmed with Enter; the memo
// windows show the new frame and day-count wording, the bar its new colour, at the bar's next tick. (Each test needs a
// process of its own, as ctest runs them: the accessibility library joins one bus per process.)
#include <chrono>
#include <cstdio>
#include <ctime>

#include "tests/app/atspi.h"
#include "tests/app/e2e_screen.h"

namespace {

using namespace fusen_test;
using Clock = std::chrono::steady_clock;

class SettingsDialogs : public AccessibleEndToEnd {
protected:
    // Right click on the bar (at 300, 20 pixels), then the item's access key.
    std::optional<WindowBox> openFromTheBarMenu(const char* key, const std::string& caption) {
        run(std::string("xdotool mousemove 330 30 sleep 0.2 click 3 sleep 0.8 key ") + key);
        return waitForWindowNamed("^" + caption + "$", true, 10s);
    }
    // A real click in the middle of a control.
    static void clickOn(const Accessible& control) {
        const ScreenBox b = control.extents();
        run("xdotool mousemove " + std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height / 2) +
            " sleep 0.2 click 1 sleep 0.2");
    }
    // Waits until `seen` holds, and says how long it took; nothing when it never did.
    static std::optional<std::chrono::milliseconds> timeUntil(const std::function<bool()>& seen,
                                                              std::chrono::milliseconds timeout) {
        const auto start = Clock::now();
        do {
            if (seen()) return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            std::this_thread::sleep_for(50ms);
        } while (Clock::now() - start < timeout);
        return std::nullopt;
    }
};

// The day-count placeholder of a date `days` from today, as the calendar writes it.
std::string placeholderIn(int days) {
    const std::time_t t = std::time(nullptr) + days * 86400;
    std::tm tm{};
    localtime_r(&t, &tm);
    return "{" + std::to_string(tm.tm_year + 1900) + "/" + std::to_string(tm.tm_mon + 1) + "/" +
           std::to_string(tm.tm_mday) + "}";
}

TEST_F(SettingsDialogs, TheDisplaySettingsGiveEveryMemoItsNewFrameAndWordingAtTheNextTick) {
    const std::uint32_t yellow = 0xA0FFFF;  // 255, 255, 160
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(1500, 1500, "会議 10時", yellow), memo(6000, 4500, "買い物", yellow),
                                              memo(9000, 1500, "予定 " + placeholderIn(3), yellow)}));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    const auto windows = waitForWindows(4, 20s);
    ASSERT_EQ(windows.size(), 4u);
    // The two memos left of the bar's right end keep their size; the third changes its text.
    std::vector<WindowBox> memos;
    for (const auto& w : windows)
        if (w.y != 20 && w.x < 500) memos.push_back(w);
    ASSERT_EQ(memos.size(), 2u);
    // The default frame: a black shadow along the bottom, the left edge in the memo's colour.
    for (const auto& m : memos) {
        EXPECT_EQ(countPixels(m.x, m.y + 2, 1, m.height - 4, isColour(255, 255, 160)), m.height - 4);
        EXPECT_EQ(countPixels(m.x + 2, m.y + m.height - 1, m.width - 4, 1, isColour(0, 0, 0)), m.width - 4);
    }
    auto app = Accessible::application("fusenban", 20s);
    ASSERT_TRUE(app) << "the program is not on the accessibility bus";

    const auto dialog = openFromTheBarMenu("d", "設定 - 表示画面");
    ASSERT_TRUE(dialog) << "the display settings did not open";
    ASSERT_TRUE(app->find("label", "予定 あと3日", 5s)) << app->dump();
    auto thin = app->find("radio button", "額(細)", 10s);
    ASSERT_TRUE(thin) << app->dump();
    clickOn(*thin);
    // The remaining-days text, typed anew; Enter in the box presses OK.
    auto remaining = app->find("text", "残り日数の書式", 10s);
    ASSERT_TRUE(remaining) << app->dump();
    clickOn(*remaining);
    run("xdotool key ctrl+a sleep 0.1 type --delay 30 '@ days to go'");
    run("xdotool sleep 0.3 key Return");
    ASSERT_FALSE(waitForWindowNamed("^設定 - 表示画面$", false, 10s)) << "Enter did not close it";

    // The thin frame: white outer ring on the left, grey along the bottom, on every memo.
    const auto took = timeUntil(
        [&] {
            for (const auto& m : memos)
                if (countPixels(m.x, m.y + 3, 1, m.height - 6, isColour(255, 255, 255)) != m.height - 6 ||
                    countPixels(m.x + 3, m.y + m.height - 1, m.width - 6, 1, isColour(128, 128, 128)) != m.width - 6)
                    return false;
            return true;
        },
        5s);
    ASSERT_TRUE(took) << "the memos kept their old frame";
    std::printf("the memos showed the new frame %lld ms after Enter\n", static_cast<long long>(took->count()));
    // One tick is 400 ms; reading the screen takes a while of its own.
    EXPECT_LT(took->count(), 1500) << "took " << took->count() << " ms";
    EXPECT_TRUE(app->find("label", "予定 3 days to go", 5s)) << app->dump();
    const std::string ini = readBytes(dir_ / "FUSENBAN.INI");
    EXPECT_NE(ini.find("[Default]\r\nWaku=4\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Nokori=@ days to go\r\n"), std::string::npos) << ini;
    terminate();
}

TEST_F(SettingsDialogs, TheBarSettingsRecolourTheBarAtTheNextTick) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    const auto windows = waitForWindows(1, 20s);
    ASSERT_EQ(windows.size(), 1u);
    const WindowBox bar = windows.front();
    auto app = Accessible::application("fusenban", 20s);
    ASSERT_TRUE(app);
    // The background inside the frame, right of the button and its grooves.
    const auto inside = [&](int r, int g, int b) {
        return countPixels(bar.x + bar.height + 1, bar.y + 4, bar.width - bar.height - 5, bar.height - 8,
                           isColour(r, g, b));
    };
    const int background = inside(255, 255, 255);
    EXPECT_GT(background, (bar.width - bar.height - 5) * (bar.height - 8) / 3) << "the default bar is white";

    const auto dialog = openFromTheBarMenu("c", "設定 - ｺﾝﾄﾛｰﾙ画面");
    ASSERT_TRUE(dialog) << "the control-bar settings did not open";
    // The background's red to 0: a click on the red bar gives it the focus, Home moves it to 0.
    auto red = app->find("slider", "赤", 10s);
    ASSERT_TRUE(red) << app->dump();
    clickOn(*red);
    run("xdotool key Home sleep 0.3");
    ASSERT_TRUE(app->find("label", "赤：0", 5s)) << app->dump();
    run("xdotool windowfocus --sync " + dialog->id + " key Return");
    ASSERT_FALSE(waitForWindowNamed("^設定 - ｺﾝﾄﾛｰﾙ画面$", false, 10s)) << "Enter did not close it";

    const auto took = timeUntil([&] { return inside(0, 255, 255) == background; }, 5s);
    ASSERT_TRUE(took) << "the bar kept its colour";
    std::printf("the bar showed its new colour %lld ms after Enter\n", static_cast<long long>(took->count()));
    EXPECT_LT(took->count(), 1500) << "took " << took->count() << " ms";
    const std::string ini = readBytes(dir_ / "FUSENBAN.INI");
    EXPECT_NE(ini.find("Back0=000 255 255\r\n"), std::string::npos) << ini;
    terminate();
}

}  // namespace

// The about box on a real X server, found and pressed the way a screen reader does: the bar's
// menu opens it by its access key; it is centred, shows the icon and the version; F1 asks the
// help for topic 2000; Enter, Esc and its OK button close it. The bar's own controls are named.
#include "tests/app/atspi.h"
#include "tests/app/e2e_screen.h"

#include <functional>

namespace {

using namespace fusen_test;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

class AboutBox : public AccessibleEndToEnd {
protected:
    // Right click on the bar, then the item's access key.
    void openFromTheBarMenu() {
        run("xdotool mousemove 330 30 sleep 0.2 click 3 sleep 0.8 key a");
        about_ = waitForWindowNamed("^バージョン情報$", true, 10s);
    }
    std::optional<WindowBox> about_;
};

TEST_F(AboutBox, OpensFromTheBarMenuCentredWithIconAndClosesByOkEnterAndEsc) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    writeBytes(dir_ / "fusenban.hlp", "");  // the help system then names the topic it was asked for
    startProgram();
    ASSERT_EQ(waitForWindows(1, 20s).size(), 1u);
    auto app = Accessible::application("fusenban", 20s);
    ASSERT_TRUE(app) << "the program is not on the accessibility bus";

    // The bar: its new-memo button by its description, its clock by the text it shows.
    ASSERT_TRUE(app->find("push button", "新規メモ", 10s)) << app->dump();
    auto clock = app->find("label", "", 5s);
    ASSERT_TRUE(clock) << app->dump();
    EXPECT_FALSE(clock->name().empty()) << "the clock label reads its text";

    openFromTheBarMenu();
    ASSERT_TRUE(about_) << "the about box did not open";
    EXPECT_EQ(about_->width, 269);
    EXPECT_EQ(about_->height, 161);
    EXPECT_NEAR(about_->x, (kScreenWidth - 269) / 2, 1) << "centred";
    EXPECT_NEAR(about_->y, (kScreenHeight - 161) / 2, 1);
    std::this_thread::sleep_for(300ms);
    // The icon's yellow note at ImgIcon (600, 120 twips = 40, 8 pixels).
    EXPECT_GT(countPixels(about_->x + 40, about_->y + 8, 32, 32,
                          [](int r, int g, int b) { return r == 255 && g == 255 && b == 0; }),
              300);
    EXPECT_GT(countPixels(about_->x + 88, about_->y + 16, 160, 30,
                          [](int r, int g, int b) { return g > r + 40 && g > b + 40; }),
              30)
        << "the name in green";

    auto dialog = app->find("dialog", "バージョン情報", 10s);
    ASSERT_TRUE(dialog) << app->dump();
    EXPECT_TRUE(dialog->find("icon", "プログラムのアイコン", 2s) || dialog->find("image", "プログラムのアイコン", 1s))
        << dialog->dump();
    EXPECT_TRUE(dialog->find("label", "ﾌｾﾝﾊﾞﾝ  Ver2.7", 2s)) << dialog->dump();

    // F1: the help viewer opens at topic 2000, the about box's own, and the box stays open.
    run("xdotool key F1");
    const auto viewer = waitForWindowNamed("^ﾌｾﾝﾊﾞﾝ ヘルプ - バージョン情報$", true, 10s);
    ASSERT_TRUE(viewer) << "no help at the about box's topic";
    EXPECT_TRUE(windowsNamed("^バージョン情報$").size() == 1) << "the about box stays open";
    // The viewer stays open beside the program; out of the way of the bar.
    run("xdotool windowmove " + viewer->id + " 0 420");

    // Enter presses OK. (Xvfb has no window manager to give the focus back once the help box is
    // gone; one does it here.)
    run("xdotool windowfocus --sync " + about_->id);
    run("xdotool key Return");
    EXPECT_FALSE(waitForWindowNamed("^バージョン情報$", false, 10s)) << "Enter did not close it";

    openFromTheBarMenu();
    ASSERT_TRUE(about_);
    run("xdotool key Escape");
    EXPECT_FALSE(waitForWindowNamed("^バージョン情報$", false, 10s)) << "Esc did not close it";

    // Pressed the way a screen reader does.
    openFromTheBarMenu();
    ASSERT_TRUE(about_);
    auto ok = app->find("push button", "OK", 10s);
    ASSERT_TRUE(ok) << app->dump();
    EXPECT_TRUE(ok->press());
    EXPECT_FALSE(waitForWindowNamed("^バージョン情報$", false, 10s)) << "its OK button did not close it";

    terminate();
}

}  // namespace

// The editor's input-method button in the real program against a real input method: Fcitx 5 with
// its Anthy engine in a private session bus on the test's Xvfb. The button opens the conversion
// for the text box, typed romaji become kanji, the button closes it again, and the memo stores
// the Shift-JIS of what was typed.
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "core/record_codec.h"

#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;

constexpr int kDesignHeightPx = 4980 / kTpp;  // the editor's area below its menu bar

bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return ready();
}

std::optional<WindowBox> editorWindow() {
    std::istringstream ids(run("xdotool search --onlyvisible --name '^編集$' 2>/dev/null"));
    std::string id;
    if (!(ids >> id)) return std::nullopt;
    std::istringstream geo(run("xdotool getwindowgeometry --shell " + id + " 2>/dev/null"));
    WindowBox b{-1, -1, -1, -1, id};
    std::string line;
    while (std::getline(geo, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int v = std::atoi(line.c_str() + eq + 1);
        if (key == "X") b.x = v;
        if (key == "Y") b.y = v;
        if (key == "HEIGHT") b.height = v;
    }
    if (b.x < 0 || b.height <= kDesignHeightPx) return std::nullopt;
    return b;
}

std::string at(const WindowBox& editor, int leftTwips, int topTwips) {
    const int menuBar = editor.height - kDesignHeightPx;
    return std::to_string(editor.x + leftTwips / kTpp) + " " + std::to_string(editor.y + menuBar + topTwips / kTpp);
}

class EditorInputMethod : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(run("command -v fcitx5").empty())
            << "scripts/install-deps.sh installs fcitx5 and its Anthy engine";
        // A desktop session of the test's own: folders, session bus, and Fcitx 5 on them.
        for (const char* d : {"home", "home/config/fcitx5", "home/data", "home/cache"})
            fs::create_directories(dir_ / d);
        ::setenv("HOME", (dir_ / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ / "home/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir_ / "home/data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir_ / "home/cache").c_str(), 1);
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        ::setenv("PATH", "/usr/bin:/bin", 1);
        ::unsetenv("IBUS_ADDRESS");
        std::ofstream(dir_ / "home/config/fcitx5/profile")
            << "[Groups/0]\nName=Default\nDefault Layout=jp\nDefaultIM=anthy\n\n"
               "[Groups/0/Items/0]\nName=keyboard-jp\nLayout=\n\n"
               "[Groups/0/Items/1]\nName=anthy\nLayout=\n\n"
               "[GroupOrder]\n0=Default\n";
        const std::string bus = startNaming(bus_, {"dbus-daemon", "--session", "--nofork", "--print-address="}, 3);
        ASSERT_FALSE(bus.empty()) << "dbus-daemon did not start";
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
        fcitx_ = Process({"fcitx5", "--disable=wayland,waylandim,notificationitem,kimpanel"});
        ASSERT_TRUE(waitUntil(
            [] {
                return run("dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                           "org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5")
                           .find("boolean true") != std::string::npos;
            },
            15s))
            << "fcitx5 did not start";
        ::setenv("QT_IM_MODULE", "fcitx", 1);
    }

    void TearDown() override {
        EndToEnd::TearDown();
        fcitx_.kill();
        bus_.kill();
    }

    Process bus_, fcitx_;
};

TEST_F(EditorInputMethod, TheButtonOpensTheConversionForTheTextAndClosesIt) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    ASSERT_EQ(placesOf(waitForWindows(1, 20s)), (Places{{300, 20}}));
    run("xdotool mousemove 310 30 sleep 0.2 click 1");
    std::optional<WindowBox> editor;
    ASSERT_TRUE(waitUntil([&] { return (editor = editorWindow()).has_value(); }, 10s)) << "no editor";
    std::this_thread::sleep_for(800ms);  // the text box's input context has met Fcitx

    const std::string ime = at(*editor, 5400 + 127, 1920 + 127);  // CmdIme over the text's corner
    run("xdotool mousemove " + ime + " click 1 sleep 0.8");
    // xdotool's type takes every word after it as text: one command each.
    run("xdotool type --delay 80 kanji");
    run("xdotool sleep 0.3 key space sleep 0.5 key Return sleep 0.5");
    run("xdotool mousemove " + ime + " click 1 sleep 0.8");
    run("xdotool type --delay 80 ' ok'");
    run("xdotool sleep 0.3");
    run("xdotool mousemove " + at(*editor, 4320 + 660, 3360 + 240) + " click 1");  // OK
    ASSERT_TRUE(waitUntil([] { return !editorWindow(); }, 10s)) << "OK left the editor open";
    const Places shown = {{300, 20}, {512, 384}};
    EXPECT_EQ(waitForPlaces(shown, 10s), shown);

    terminate();
    const std::string data = readBytes(dir_ / "FUSENBAN.DAT");
    ASSERT_EQ(data.size(), core::kRecordBytes);
    const std::string text = data.substr(core::record_offset::Text, 10);
    EXPECT_EQ(sjis::toUtf8(text), "感じ ok   ");
}

}  // namespace

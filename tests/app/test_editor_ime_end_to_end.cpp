// The editor's input-method button in the real program against a real input method: Fcitx 5 and
// IBus, each with Mozc, in a private session on the test's Xvfb. The button turns kana input on
// for the text box, typed romaji become kanji, the button turns it off again, it shows a switch
// made with the user's own key, and the memo stores the Shift-JIS of what was typed.
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>

#include "core/record_codec.h"

#include "tests/app/e2e_fixture.h"
#include "tests/support/input_method_user.h"

namespace {

using namespace fusen_test;

constexpr int kDesignHeightPx = 4980 / kTpp;  // the editor's area below its menu bar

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

// The Japanese input methods of Debian's desktops, each with Mozc, the engine they offer first.
enum class Framework { Fcitx5, IBus };

// The pixels of a part of the screen, to tell two looks of one control apart without reading them.
std::string grab(const std::string& at, int width, int height) {
    std::istringstream xy(at);
    int x = 0, y = 0;
    xy >> x >> y;
    return run("import -window root -crop " + std::to_string(width) + "x" + std::to_string(height) + "+" +
               std::to_string(x) + "+" + std::to_string(y) +
               " -depth 8 rgb:- 2>/dev/null | od -An -tx1 | tr -d ' \\n'");
}

class EditorInputMethod : public EndToEnd, public ::testing::WithParamInterface<Framework> {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        // A desktop session of the test's own: folders, session bus, and the input method on them,
        // with Mozc as the user's only Japanese engine whatever else the machine has.
        for (const char* d : {"home", "home/config/fcitx5", "home/data", "home/cache"})
            fs::create_directories(dir_ / d);
        ::setenv("HOME", (dir_ / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ / "home/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir_ / "home/data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir_ / "home/cache").c_str(), 1);
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        ::setenv("PATH", "/usr/bin:/bin", 1);
        ::unsetenv("IBUS_ADDRESS");
        user_ = std::make_unique<InputMethodUser>(dir_ / "home", std::vector<fs::path>{dir_.path()},
                                                  InputMethodUser::Root::KeptToEnd);
#if defined(__SANITIZE_ADDRESS__)
        // nss_wrapper, which names the user the test becomes, loads the C library with
        // RTLD_DEEPBIND, which a program built with the address sanitizer cannot run: it ends
        // before its first window. The plain build runs this test.
        if (user_->switched()) GTEST_SKIP() << "the sanitizer runtime cannot run under nss_wrapper";
#endif
        const std::string bus = startNaming(bus_, {"dbus-daemon", "--session", "--nofork", "--print-address="}, 3);
        ASSERT_FALSE(bus.empty()) << "dbus-daemon did not start";
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
        if (GetParam() == Framework::Fcitx5) {
            ASSERT_FALSE(run("command -v fcitx5").empty()) << "scripts/install-deps.sh installs fcitx5 and fcitx5-mozc";
            std::ofstream(dir_ / "home/config/fcitx5/profile")
                << "[Groups/0]\nName=Default\nDefault Layout=jp\nDefaultIM=mozc\n\n"
                   "[Groups/0/Items/0]\nName=keyboard-jp\nLayout=\n\n"
                   "[Groups/0/Items/1]\nName=mozc\nLayout=\n\n"
                   "[GroupOrder]\n0=Default\n";
            inputMethod_ = Process({"fcitx5", "--disable=wayland,waylandim,notificationitem,kimpanel"});
            ASSERT_TRUE(waitUntil(
                [] {
                    return run("dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                               "org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5")
                               .find("boolean true") != std::string::npos;
                },
                15s))
                << "fcitx5 did not start";
            ::setenv("QT_IM_MODULE", "fcitx", 1);
        } else {
            ASSERT_FALSE(run("command -v ibus-daemon").empty())
                << "scripts/install-deps.sh installs ibus and ibus-mozc";
            // The configuration service that keeps its values in memory: the test's own engines.
            inputMethod_ = Process({"ibus-daemon", "--panel=disable", "--config=/usr/libexec/ibus-memconf"});
            // The user's engines where the IBus preferences write them: a layout and Mozc.
            ASSERT_TRUE(waitUntil(
                [] {
                    return run("python3 -c \"import gi; gi.require_version('IBus', '1.0'); "
                               "from gi.repository import IBus, GLib; c = IBus.Bus().get_config(); "
                               "c.set_value('general', 'preload-engines', GLib.Variant('as', ['xkb:us::eng', "
                               "'mozc-jp'])); print(c.get_value('general', 'preload-engines')[1])\" 2>/dev/null") ==
                           "mozc-jp\n";
                },
                15s))
                << "ibus-daemon did not start";
            ::setenv("QT_IM_MODULE", "ibus", 1);
        }
    }

    void TearDown() override {
        program_.kill();
        inputMethod_.kill();
        bus_.kill();
        user_.reset();  // root again, to end the X server
        EndToEnd::TearDown();
    }

    // What the user's own key does: Fcitx 5's trigger key; IBus's switch of engines, which its
    // panel does on Super+Space.
    void switchByTheUsersKey(bool toJapanese) {
        if (GetParam() == Framework::Fcitx5)
            run("xdotool key ctrl+space");
        else
            run(std::string("ibus engine ") + (toJapanese ? "mozc-jp" : "xkb:us::eng"));
    }

    Process bus_, inputMethod_;
    std::unique_ptr<InputMethodUser> user_;
};

TEST_P(EditorInputMethod, TheButtonTurnsKanaOnAndOffAndFollowsTheUsersKey) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    ASSERT_EQ(placesOf(waitForWindows(1, 20s)), (Places{{300, 20}}));
    run("xdotool mousemove 310 30 sleep 0.2 click 1");
    std::optional<WindowBox> editor;
    ASSERT_TRUE(waitUntil([&] { return (editor = editorWindow()).has_value(); }, 10s)) << "no editor";
    std::this_thread::sleep_for(800ms);  // the text box's input context has met the input method

    const std::string ime = at(*editor, 5400 + 127, 1920 + 127);  // CmdIme over the text's corner
    const std::string corner = at(*editor, 5400, 1920);
    const int side = 255 / kTpp;
    // The button's look, with the pointer away from it (a button under the pointer is lit).
    const auto look = [&] {
        run("xdotool mousemove 1000 700 sleep 0.5");
        return grab(corner, side, side);
    };
    const auto click = [&] { run("xdotool mousemove " + ime + " click 1 sleep 0.8"); };
    const std::string closedLook = look();
    click();
    const std::string openLook = look();
    ASSERT_NE(openLook, closedLook) << "the button looks the same open and closed";
    // xdotool's type takes every word after it as text: one command each.
    run("xdotool type --delay 80 nihongo");
    run("xdotool sleep 0.3 key space sleep 0.5 key Return sleep 0.5");
    click();
    EXPECT_EQ(look(), closedLook);
    run("xdotool type --delay 80 ' ok'");
    run("xdotool sleep 0.3");

    // Switched without the button, the button shows it.
    const auto shows = [&](const std::string& expected) {
        return waitUntil([&] { return grab(corner, side, side) == expected; }, 3s);
    };
    switchByTheUsersKey(true);
    EXPECT_TRUE(shows(openLook)) << "the button stayed A";
    switchByTheUsersKey(false);
    EXPECT_TRUE(shows(closedLook)) << "the button stayed あ";

    run("xdotool mousemove " + at(*editor, 4320 + 660, 3360 + 240) + " click 1");  // OK
    ASSERT_TRUE(waitUntil([] { return !editorWindow(); }, 10s)) << "OK left the editor open";
    const Places shown = {{300, 20}, {512, 384}};
    EXPECT_EQ(waitForPlaces(shown, 10s), shown);

    terminate();
    const std::string data = readBytes(dir_ / "FUSENBAN.DAT");
    ASSERT_EQ(data.size(), core::kRecordBytes);
    const std::string text = data.substr(core::record_offset::Text, 12);
    EXPECT_EQ(sjis::toUtf8(text), "日本語 ok   ");
}

INSTANTIATE_TEST_SUITE_P(Mozc, EditorInputMethod, ::testing::Values(Framework::Fcitx5, Framework::IBus),
                         [](const auto& info) { return info.param == Framework::Fcitx5 ? "Fcitx5" : "IBus"; });

}  // namespace

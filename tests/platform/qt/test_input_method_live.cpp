// The input-method seam against real input methods: Fcitx 5 and IBus, each with its Anthy engine,
// in a private D-Bus session on a private X server, and a Qt text box that has the focus. Each
// test needs a process of its own (ctest runs every test alone): Qt picks its input context once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "platform/qt/dbus_input_method.h"
#include "tests/app/e2e_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using fusen_test::Process;
namespace fs = std::filesystem;

bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout = 10s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (ready()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return ready();
}

bool installed(const char* program) { return fusen_test::run(std::string("command -v ") + program).size() > 0; }

class LiveInputMethod : public ::testing::Test {
protected:
    // A private desktop session: its own folders, X server and session bus.
    void SetUp() override {
        if (QApplication::instance()) GTEST_SKIP() << "run alone (ctest does): Qt picks its input context once";
        for (const char* dir : {"config", "data", "cache", "run"}) fs::create_directories(home_ / dir);
        ::chmod((home_ / "run").c_str(), 0700);
        ::setenv("HOME", home_.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home_ / "cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home_ / "run").c_str(), 1);
        ::setenv("GSETTINGS_BACKEND", "memory", 1);  // no dconf to talk to
        // The engines of both are scripts that must find the system's own interpreter.
        ::setenv("PATH", "/usr/bin:/bin", 1);
        ::unsetenv("IBUS_ADDRESS");
        ::unsetenv("WAYLAND_DISPLAY");
        const std::string display = startNaming(xvfb_, {"Xvfb", "-displayfd", "", "-nolisten", "tcp"}, 2);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", (":" + display).c_str(), 1);
        const std::string bus = startNaming(bus_, {"dbus-daemon", "--session", "--nofork", "--print-address="}, 3);
        ASSERT_FALSE(bus.empty()) << "dbus-daemon did not start";
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    void TearDown() override {
        box_.reset();
        inputMethod_.kill();
        bus_.kill();
        xvfb_.kill();
    }

    // The application and a focused text box, talking to the input method of `module`.
    void startBox(const char* module) {
        ::setenv("QT_IM_MODULE", module, 1);
        static int argc = 1;
        static char name[] = "fusen-im-test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);  // never destroyed, as in every test of Qt
        box_ = std::make_unique<QPlainTextEdit>();
        box_->resize(400, 200);
        box_->show();
        box_->activateWindow();
        box_->setFocus();
        ASSERT_TRUE(waitFor([&] { return box_->hasFocus() && QApplication::focusObject() == box_.get(); }));
        waitFor([] { return false; }, 500ms);  // the input context has said hello
    }

    void type(const std::string& keys) {
        fusen_test::run("xdotool type --delay 60 '" + keys + "'");
        waitFor([] { return false; }, 300ms);
    }
    void key(const std::string& name) {
        fusen_test::run("xdotool key " + name);
        waitFor([] { return false; }, 300ms);
    }
    QString text() const { return box_->toPlainText(); }

    fusen_test::TempDir home_{"fusen-im"};
    Process xvfb_, bus_, inputMethod_;
    std::unique_ptr<QPlainTextEdit> box_;
    platform::DBusInputMethod seam_;
};

TEST_F(LiveInputMethod, Fcitx5OpensAndClosesForTheTextBox) {
    ASSERT_TRUE(installed("fcitx5")) << "scripts/install-deps.sh installs fcitx5 and its Anthy engine";
    fs::create_directories(home_ / "config/fcitx5");
    std::ofstream(home_ / "config/fcitx5/profile") << "[Groups/0]\nName=Default\nDefault Layout=jp\nDefaultIM=anthy\n\n"
                                                      "[Groups/0/Items/0]\nName=keyboard-jp\nLayout=\n\n"
                                                      "[Groups/0/Items/1]\nName=anthy\nLayout=\n\n"
                                                      "[GroupOrder]\n0=Default\n";
    inputMethod_ = Process({"fcitx5", "--disable=wayland,waylandim,notificationitem,kimpanel"});
    ASSERT_TRUE(waitFor([] {
        return fusen_test::run(
                   "dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                   "org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5")
                   .find("boolean true") != std::string::npos;
    })) << "fcitx5 did not start";
    startBox("fcitx");

    EXPECT_FALSE(seam_.isOpen());
    type("a");
    EXPECT_EQ(text(), "a");

    seam_.setOpen(true);
    EXPECT_TRUE(waitFor([&] { return seam_.isOpen(); }, 3s));
    type("kanji");
    key("space");
    key("Return");
    EXPECT_TRUE(waitFor([&] { return text() == QString::fromUtf8("a感じ"); }, 3s)) << text().toStdString();

    seam_.setOpen(false);
    EXPECT_TRUE(waitFor([&] { return !seam_.isOpen(); }, 3s));
    type("b");
    EXPECT_TRUE(waitFor([&] { return text() == QString::fromUtf8("a感じb"); }, 3s)) << text().toStdString();
}

TEST_F(LiveInputMethod, IBusSwitchesBetweenTheLayoutAndTheConversionEngine) {
    ASSERT_TRUE(installed("ibus-daemon")) << "scripts/install-deps.sh installs IBus and its Anthy engine";
    inputMethod_ = Process({"ibus-daemon", "--panel=disable", "--config=disable"});
    ASSERT_TRUE(waitFor([] { return !platform::IBusAddress().isEmpty(); })) << "ibus-daemon did not start";
    startBox("ibus");

    EXPECT_FALSE(seam_.isOpen());
    seam_.setOpen(true);
    EXPECT_TRUE(waitFor([&] { return seam_.isOpen(); }, 3s));
    // Which engine: the conversion engine (typing into the box is not checked here: Anthy starts
    // in its direct mode, which only Qt's plugin, the owner of the input context, could change).
    EXPECT_EQ(fusen_test::run("ibus engine"), "anthy\n");
    seam_.setOpen(false);
    EXPECT_TRUE(waitFor([&] { return !seam_.isOpen(); }, 3s));
    EXPECT_EQ(fusen_test::run("ibus engine"), "xkb:jp::jpn\n");
    // Opened again: the conversion engine it was closed from.
    seam_.setOpen(true);
    EXPECT_TRUE(waitFor([&] { return seam_.isOpen(); }, 3s));
    EXPECT_EQ(fusen_test::run("ibus engine"), "anthy\n");
}

TEST(NoInputMethod, IsClosedAndNothingFails) {
    // No session bus, no IBus: closed, and opening changes nothing.
    fusen_test::TempDir home{"fusen-im-none"};
    ::setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home / "no-bus").string()).c_str(), 1);
    ::unsetenv("IBUS_ADDRESS");
    platform::DBusInputMethod seam;
    EXPECT_FALSE(seam.isOpen());
    seam.setOpen(true);
    EXPECT_FALSE(seam.isOpen());
    seam.setOpen(false);
    EXPECT_FALSE(seam.isOpen());
}

}  // namespace

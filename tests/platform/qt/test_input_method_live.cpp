// The input-method seam against real input methods: Fcitx 5 and IBus, each with Mozc and with
// Anthy, in a private D-Bus session on a private X server, and a Qt text box that has the focus. Each
// test needs a process of its own (ctest runs every test alone): Qt picks its input context once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPlainTextEdit>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "platform/qt/dbus_input_method.h"
#include "tests/app/e2e_fixture.h"
#include "tests/support/input_method_user.h"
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
        user_ = std::make_unique<fusen_test::InputMethodUser>(home_.path(), std::vector<fs::path>{},
                                                              fusen_test::InputMethodUser::Root::LeftForGood);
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
        user_.reset();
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
    // "nihongo", converted and committed: 日本語 where kana input is on.
    void convertNihongo() {
        type("nihongo");
        key("space");
        key("Return");
    }
    QString text() const { return box_->toPlainText(); }

    fusen_test::TempDir home_{"fusen-im"};
    std::unique_ptr<fusen_test::InputMethodUser> user_;
    Process xvfb_, bus_, inputMethod_;
    std::unique_ptr<QPlainTextEdit> box_;
    platform::DBusInputMethod seam_;
};

// Each Japanese engine the test script installs, as the user's only one: the test writes the
// engine list of its private session, so other engines on the machine change nothing.
struct Engine {
    const char* fcitx;  // Fcitx 5's name of it
    const char* ibus;   // IBus's
};
const Engine kEngines[] = {{"mozc", "mozc-jp"}, {"anthy", "anthy"}};

const QString kNihongo = QString::fromUtf8("日本語");

class LiveFcitx5 : public LiveInputMethod, public ::testing::WithParamInterface<Engine> {
protected:
    void startFcitx5() {
        ASSERT_TRUE(installed("fcitx5")) << "scripts/install-deps.sh installs fcitx5 with Mozc and Anthy";
        fs::create_directories(home_ / "config/fcitx5");
        const std::string engine = GetParam().fcitx;
        std::ofstream(home_ / "config/fcitx5/profile")
            << "[Groups/0]\nName=Default\nDefault Layout=jp\nDefaultIM=" << engine
            << "\n\n[Groups/0/Items/0]\nName=keyboard-jp\nLayout=\n\n[Groups/0/Items/1]\nName=" << engine
            << "\nLayout=\n\n[GroupOrder]\n0=Default\n";
        inputMethod_ = Process({"fcitx5", "--disable=wayland,waylandim,notificationitem,kimpanel"});
        ASSERT_TRUE(waitFor([] {
            return fusen_test::run(
                       "dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                       "org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5")
                       .find("boolean true") != std::string::npos;
        })) << "fcitx5 did not start";
        startBox("fcitx");
    }
};

TEST_P(LiveFcitx5, OpensTheKanaInputClosesItAndFollowsTheTriggerKey) {
    startFcitx5();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(seam_.isOpen());
    type("a");
    EXPECT_EQ(text(), "a");

    // Fcitx 5 loads the engine (and Mozc starts its converter) at the first opening: on a loaded
    // machine that has taken more than three seconds.
    seam_.setOpen(true);
    EXPECT_TRUE(waitFor([&] { return seam_.isOpen(); }, 15s));
    convertNihongo();
    EXPECT_TRUE(waitFor([&] { return text() == "a" + kNihongo; }, 15s)) << text().toStdString();

    seam_.setOpen(false);
    EXPECT_TRUE(waitFor([&] { return !seam_.isOpen(); }, 3s));
    type("b");
    EXPECT_TRUE(waitFor([&] { return text() == "a" + kNihongo + "b"; }, 3s)) << text().toStdString();

    // The user's own key: the state read afterwards is the one the key made.
    key("ctrl+space");
    EXPECT_TRUE(waitFor([&] { return seam_.isOpen(); }, 3s)) << "Ctrl+Space did not open it";
    key("ctrl+space");
    EXPECT_TRUE(waitFor([&] { return !seam_.isOpen(); }, 3s)) << "Ctrl+Space did not close it";
}

INSTANTIATE_TEST_SUITE_P(Engines, LiveFcitx5, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.fcitx); });

class LiveIBus : public LiveInputMethod, public ::testing::WithParamInterface<Engine> {
protected:
    void startIBus(const QStringList& engines) {
        ASSERT_TRUE(installed("ibus-daemon")) << "scripts/install-deps.sh installs IBus with Mozc and Anthy";
        // The configuration service that keeps its values in memory: the test's own engine list.
        inputMethod_ = Process({"ibus-daemon", "--panel=disable", "--config=/usr/libexec/ibus-memconf"});
        ASSERT_TRUE(waitFor([] { return !platform::IBusAddress().isEmpty(); })) << "ibus-daemon did not start";
        startBox("ibus");
        // The user's engine list, where the IBus preferences write it.
        QDBusConnection bus = QDBusConnection::connectToBus(platform::IBusAddress(), QStringLiteral("test-ibus"));
        const QString config = QStringLiteral("org.freedesktop.IBus.Config");
        auto set = QDBusMessage::createMethodCall(config, QStringLiteral("/org/freedesktop/IBus/Config"), config,
                                                  QStringLiteral("SetValue"));
        set << QStringLiteral("general") << QStringLiteral("preload-engines")
            << QVariant::fromValue(QDBusVariant(engines));
        QDBusMessage reply;
        ASSERT_TRUE(waitFor([&] { return (reply = bus.call(set)).type() == QDBusMessage::ReplyMessage; }))
            << reply.errorMessage().toStdString();
    }
    std::string engine() const { return fusen_test::run("ibus engine"); }
};

TEST_P(LiveIBus, WithOnlyTheJapaneseEngineTheKanaInputGoesOnAndOffInsideIt) {
    const QString japanese = QString::fromLatin1(GetParam().ibus);
    startIBus({japanese});
    if (HasFatalFailure()) return;
    seam_.setOpen(true);
    EXPECT_TRUE(waitFor([&] { return seam_.isOpen(); }, 3s));
    EXPECT_EQ(engine(), japanese.toStdString() + "\n");
    convertNihongo();
    EXPECT_TRUE(waitFor([&] { return text() == kNihongo; }, 5s)) << text().toStdString();

    seam_.setOpen(false);
    EXPECT_TRUE(waitFor([&] { return !seam_.isOpen(); }, 3s));
    EXPECT_EQ(engine(), japanese.toStdString() + "\n") << "no engine the user does not have";
    type("ab");
    EXPECT_TRUE(waitFor([&] { return text() == kNihongo + "ab"; }, 3s)) << text().toStdString();

    // Opened again: kana once more, as it was before.
    seam_.setOpen(true);
    EXPECT_TRUE(waitFor([&] { return seam_.isOpen(); }, 3s));
    convertNihongo();
    EXPECT_TRUE(waitFor([&] { return text() == kNihongo + "ab" + kNihongo; }, 5s)) << text().toStdString();
}

TEST_P(LiveIBus, WithALayoutTooItSwitchesBetweenTheTwoAndFollowsASwitchElsewhere) {
    const QString japanese = QString::fromLatin1(GetParam().ibus);
    startIBus({QStringLiteral("xkb:us::eng"), japanese});
    if (HasFatalFailure()) return;
    fusen_test::run("ibus engine xkb:us::eng");
    EXPECT_TRUE(waitFor([&] { return !seam_.isOpen(); }, 3s));

    seam_.setOpen(true);
    EXPECT_TRUE(waitFor([&] { return seam_.isOpen(); }, 3s));
    EXPECT_EQ(engine(), japanese.toStdString() + "\n");
    convertNihongo();
    EXPECT_TRUE(waitFor([&] { return text() == kNihongo; }, 5s)) << text().toStdString();

    seam_.setOpen(false);
    EXPECT_TRUE(waitFor([&] { return !seam_.isOpen(); }, 3s));
    EXPECT_EQ(engine(), "xkb:us::eng\n") << "the user's layout, no other";

    // Switched by the panel's key (Super+Space): the state read is the engine's.
    fusen_test::run("ibus engine " + japanese.toStdString());
    EXPECT_TRUE(waitFor([&] { return seam_.isOpen(); }, 3s));
    fusen_test::run("ibus engine xkb:us::eng");
    EXPECT_TRUE(waitFor([&] { return !seam_.isOpen(); }, 3s));
}

INSTANTIATE_TEST_SUITE_P(Engines, LiveIBus, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.fcitx); });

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

// The application layer: the display choice, Qt's Japanese buttons, and every way the system asks
// the program to end leading to one close of the program.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/qt/application.h"

namespace {

// One session and the value QT_QPA_PLATFORM must have afterwards; a null pointer stands for an
// absent variable, which is not the same as an empty one.
struct DisplayCase {
    const char* label;
    bool wayland;
    bool x11;
    const char* preset;    // nullptr: QT_QPA_PLATFORM unset
    const char* expected;  // nullptr: stays unset
};

class PreferX11Test : public ::testing::TestWithParam<DisplayCase> {
protected:
    void SetUp() override { saved_ = qgetenv("QT_QPA_PLATFORM"); }
    void TearDown() override { qputenv("QT_QPA_PLATFORM", saved_); }
    QByteArray saved_;
};

TEST_P(PreferX11Test, ChoosesXOnlyWhereWaylandWouldPlaceTheWindows) {
    const DisplayCase c = GetParam();
    if (c.preset)
        qputenv("QT_QPA_PLATFORM", c.preset);
    else
        qunsetenv("QT_QPA_PLATFORM");
    platform::PreferX11(c.wayland, c.x11);
    if (c.expected)
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.expected));
    else
        EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
}

// Only a session with both displays is moved to xcb, and only if the variable is unset or names a
// Wayland plugin. A deliberate "offscreen" survives, and without X, or without Wayland, the
// variable stays unset.
INSTANTIATE_TEST_SUITE_P(Sessions, PreferX11Test,
                         ::testing::Values(DisplayCase{"XWayland", true, true, nullptr, "xcb"},
                                           DisplayCase{"DesktopSaysWayland", true, true, "wayland", "xcb"},
                                           DisplayCase{"DesktopSaysWaylandEgl", true, true, "wayland-egl", "xcb"},
                                           DisplayCase{"ChosenOnPurpose", true, true, "offscreen", "offscreen"},
                                           DisplayCase{"WaylandWithoutX", true, false, nullptr, nullptr},
                                           DisplayCase{"PlainX", false, true, nullptr, nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

// One Application per test: the close runs once per run of the program.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.emplace(argc_, argv_);
        // The close handler itself calls quit(), as an ending program would, so a count of 1 also
        // shows that this inner quit does not start a second close.
        app_->setShutdownHandlers(
            [this] {
                ++closes_;
                QCoreApplication::quit();
            },
            [this] { ++commits_; });
        // A test that hangs fails instead.
        QTimer::singleShot(5000, &app_->qt(), [this] {
            // exit(1) makes exec() return 1, which sets a timeout apart from the 0 of an ordinary
            // end.
            timedOut_ = true;
            QCoreApplication::exit(1);
        });
    }
    void TearDown() override { app_.reset(); }

    // Qt needs argc and argv to stay valid as long as the application object lives, so they are
    // fields declared before app_. The name is a writable array because argv holds char pointers.
    int argc_ = 1;
    char name_[8] = "fusen";
    char* argv_[2] = {name_, nullptr};
    std::optional<platform::Application> app_;
    int closes_ = 0;
    int commits_ = 0;
    bool timedOut_ = false;
};

class SignalTest : public ApplicationTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalTest, TerminationSignalClosesTheProgramOnce) {
    const int sig = GetParam();
    // Twice in a row: the second arrives while the first is still on its way.
    QTimer::singleShot(0, &app_->qt(), [sig] {
        // raise() returns only after the signal handler has run, so both signals are delivered
        // inside this one callback, before the event loop can act on the first.
        std::raise(sig);
        std::raise(sig);
    });
    const int rc = app_->exec();
    EXPECT_FALSE(timedOut_);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(commits_, 0);
}

// sigabbrev_np gives "TERM", "INT" and "HUP", which are valid as test name suffixes.
INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// No signal here: the quit comes from inside the event loop, and the close handler must still have
// run by the time exec() returns.
TEST_F(ApplicationTest, QuittingAnyOtherWayStillClosesTheProgramFirst) {
    QTimer::singleShot(0, &app_->qt(), [] { QCoreApplication::quit(); });
    app_->exec();
    EXPECT_FALSE(timedOut_);
    EXPECT_EQ(closes_, 1);
}

TEST_F(ApplicationTest, EndDuringAStartUpBoxClosesTheBoxAndTheRunNeverBegins) {
    QMessageBox box;  // a box of the start-up, before the run
    box.setText(QStringLiteral("start-up"));
    QTimer::singleShot(0, &box, [] { std::raise(SIGTERM); });
    // The box runs its own nested loop, so this guard ends the box itself. With the box as
    // context, the timer cannot fire after the box and the captured reference are gone.
    QTimer::singleShot(5000, &box, [this, &box] {
        timedOut_ = true;
        box.done(0);
    });
    box.exec();
    EXPECT_FALSE(timedOut_);
    EXPECT_EQ(closes_, 1);
    // The close has already happened, so exec() must come back at once with 0. If the run did
    // begin, the fixture's timer would end it with 1 and set timedOut_, hence the second check
    // below.
    EXPECT_EQ(app_->exec(), 0);
    EXPECT_FALSE(timedOut_);
}

TEST_F(ApplicationTest, StandardButtonsSpeakJapanese) {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The buttons exist as soon as they are set, so the box need not be shown. Searching within
    // the text leaves room for a mnemonic after the word.
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QString::fromUtf8("はい")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QString::fromUtf8("いいえ")));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(QString::fromUtf8("キャンセル")));
}

}  // namespace

// A clock with seconds on the running bar: every second the screen shows the bar exactly as a
// repaint draws it, across minutes, a restyle, a bar that widens and a clock that is set.
#include <gtest/gtest.h>
#include <QApplication>
#include <QScreen>

#include <string>

#include "tests/controlbar/bar_fixture.h"

namespace {

using fusen_test::FixedClock;

class BarSeconds : public bartest::Bar {
protected:
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    QImage onScreen() const {
        return bar->screen()->grabWindow(bar->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage repainted() const { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Lets the clock run second by second; after each, what the screen shows is compared.
    void runSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            const core::DateTime next = core::LocalDateTime(core::LocalMilliseconds(clock.now()) + 1000);
            clock.runTo(next);
            settle();
            const std::string at =
                std::to_string(next.hour) + ":" + std::to_string(next.minute) + ":" + std::to_string(next.second);
            EXPECT_EQ(onScreen(), repainted())
                << "at " << at << " \"" << bar->LblDateTime().text().toStdString() << '"';
            if (HasFailure()) break;
        }
    }
};

TEST_F(BarSeconds, EachSecondTheScreenShowsWhatARepaintDraws) {
    clock.set(1995, 5, 3, 15, 58, 50);
    start("[Start]\r\nControl={yyyy/m/d hh:nn:ss}\r\n");
    settle();
    runSeconds(75);  // past an hour

    // Another look from the settings dialog.
    program.settings.DefColor.Back[0] = "000 128 128";
    program.settings.Start.Waku = 2;
    program.shared.BarRestyle = 1;
    bar->Timer1().afterLoopPass();
    runSeconds(5);

    // The clock set back by the user.
    clock.jumpTo(FixedClock::at(1995, 5, 3, 9, 0, 0));
    settle();
    EXPECT_EQ(onScreen(), repainted());
    runSeconds(5);
}

TEST_F(BarSeconds, ABarThatWidensFromSecondToSecondStillShowsItsSeconds) {
    // "9" to "10": the label grows and the bar widens.
    clock.set(1995, 5, 3, 15, 7, 5);
    start("[Start]\r\nControl=at {s}\r\n");
    settle();
    runSeconds(70);
}

}  // namespace

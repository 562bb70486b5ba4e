// A clock with seconds on the running bar: every second the screen shows the bar exactly as a
// repaint draws it, across minutes, a restyle, a bar that widens and a clock that is set, while
// the label itself is repainted only when what was prepared for it no longer fits.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPaintEvent>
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

    // Lets the clock run second by second; after each, what the screen shows is compared. Returns
    // how often the label was painted for the screen.
    int runSeconds(int seconds) {
        int paints = 0;
        for (int i = 0; i < seconds; ++i) {
            const core::DateTime next = core::LocalDateTime(core::LocalMilliseconds(clock.now()) + 1000);
            painted_ = 0;
            clock.runTo(next);
            settle();
            paints += painted_;
            const std::string at =
                std::to_string(next.hour) + ":" + std::to_string(next.minute) + ":" + std::to_string(next.second);
            EXPECT_EQ(onScreen(), repainted())
                << "at " << at << " \"" << bar->LblDateTime().text().toStdString() << '"';
            if (HasFailure()) break;
        }
        return paints;
    }

    void watchLabel() { bar->LblDateTime().installEventFilter(&counter_); }

private:
    struct Counter final : QObject {
        explicit Counter(int& n) : n_(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n_;
            return false;
        }
        int& n_;
    };
    int painted_ = 0;
    Counter counter_{painted_};
};

TEST_F(BarSeconds, EachSecondTheScreenShowsWhatARepaintDraws) {
    clock.set(1995, 5, 3, 15, 58, 50);
    start("[Start]\r\nControl={yyyy/m/d hh:nn:ss}\r\n");
    settle();
    watchLabel();
    const int paints = runSeconds(75);  // past an hour
    EXPECT_LE(paints, 3) << "the label's seconds are copied to the screen, not repainted";
    EXPECT_GT(bar->LblDateTime().preparedCount(), 0);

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
    // "9" to "10": the label grows, the bar widens, and the texts prepared before no longer fit.
    clock.set(1995, 5, 3, 15, 7, 5);
    start("[Start]\r\nControl=at {s}\r\n");
    settle();
    runSeconds(70);
}

}  // namespace

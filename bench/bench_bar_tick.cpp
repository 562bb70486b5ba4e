// One tick of the control bar's timer: what it costs when nothing is due (a request served at a
// 400 ms mark) and when the clock text is rendered; with a clock showing seconds also what reaches
// the screen: the label repainted and flushed, by a tick alone and as the running bar does it
// (woken by its alarm). On Qt's offscreen platform, or on X when run with QT_QPA_PLATFORM=xcb
// (each step then ends with a round trip to the server, whose own time is not the program's CPU
// time).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "controlbar/frm_start.h"
#include "core/clock_moments.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct BarRig : fusen_test::FixedProgram {
    enum class Timer { Stopped, Running };
    explicit BarRig(Timer timer = Timer::Stopped) : FixedProgram(".", fusen_test::kExampleDay) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        program.dataDir = dir;
        std::ofstream(dir / "FUSENBAN.DAT", std::ios::binary);
        system.memory = 12'300'000;
        system.gdiPercent = 45;
        system.userPercent = 60;
        screen.setScreens({{0, 0, 1024 * 15, 768 * 15}});
        bar = std::make_unique<controlbar::FrmStart>(program, memos, drag, controlbar::StartPaths{dir / "lock", dir});
        bar->Form_Load();
        if (timer == Timer::Stopped) bar->Timer1().stop();
    }
    ~BarRig() { bar.reset(); }
    fusen_test::TempDir dir{"bench-bar"};
    memowindow::DragState drag;
    memowindow::MemoWindows memos{program, drag};
    std::unique_ptr<controlbar::FrmStart> bar;
};

void BM_TickNothingDue(benchmark::State& state) {
    BarRig rig;
    for (auto _ : state) rig.bar->Timer1_Timer();
}
BENCHMARK(BM_TickNothingDue);

// Every tick a new second: the default template rendered and compared with the label.
void BM_TickNewSecond(benchmark::State& state) {
    BarRig rig;
    int s = 0;
    for (auto _ : state) {
        s = (s + 1) % 60;
        rig.clock.set(1995, 5, 3, 15, 7, s);
        rig.bar->Timer1_Timer();
    }
}
BENCHMARK(BM_TickNewSecond);

// A clock showing seconds: the label's text changes every second.
void BM_TickNewSecondShown(benchmark::State& state) {
    BarRig rig;
    rig.program.settings.Start.Control = "{hh:nn:ss}";
    rig.bar->SetBarLook(controlbar::BarLook::Full);
    int s = 0;
    for (auto _ : state) {
        s = (s + 1) % 60;
        rig.clock.set(1995, 5, 3, 15, 7, s);
        rig.bar->Timer1_Timer();
    }
}
BENCHMARK(BM_TickNewSecondShown);

// A new second of a clock showing seconds with the label repainted: the tick, the repaint it asks
// for and the flush of the repainted part to the window.
void BM_TickNewSecondShownPainted(benchmark::State& state) {
    BarRig rig;
    rig.program.settings.Start.Control = "{yyyy/m/d hh:nn:ss}";
    rig.bar->SetBarLook(controlbar::BarLook::Full);
    QCoreApplication::processEvents();
    int s = 0;
    for (auto _ : state) {
        s = (s + 1) % 60;
        rig.clock.set(1995, 5, 3, 15, 7, s);
        rig.bar->Timer1_Timer();
        QCoreApplication::sendPostedEvents();
        QGuiApplication::sync();
    }
}
BENCHMARK(BM_TickNewSecondShownPainted);

// A new second of a clock showing seconds as the running bar has it: the alarm rings, the tick
// renders the label, the label is repainted and flushed, the next alarm is set.
void BM_SecondsClockOnTheScreen(benchmark::State& state) {
    BarRig rig(BarRig::Timer::Running);
    rig.program.settings.Start.Control = "{yyyy/m/d hh:nn:ss}";
    rig.bar->SetBarLook(controlbar::BarLook::Full);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        rig.clock.runTo(core::LocalDateTime(core::LocalMilliseconds(rig.clock.now()) + 1000));
        QCoreApplication::sendPostedEvents();
        QGuiApplication::sync();
    }
}
BENCHMARK(BM_SecondsClockOnTheScreen);

}  // namespace

// The control bar's 400 ms tick: what one tick costs when nothing is due (two ticks in three) and
// when the clock text is rendered (once a second), on Qt's offscreen platform.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "controlbar/frm_start.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_services.h"

namespace {

namespace fs = std::filesystem;

struct BarRig {
    BarRig() {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        std::string templ = (fs::temp_directory_path() / "bench-bar-XXXXXX").string();
        dir = mkdtemp(templ.data());
        program.dataDir = dir;
        std::ofstream(dir / "FUSENBAN.DAT", std::ios::binary);
        clock.set(1995, 5, 3, 15, 7, 0);
        bar = std::make_unique<controlbar::FrmStart>(program, memos, drag, controlbar::StartPaths{dir / "lock", dir});
        bar->Form_Load();
        bar->Timer1().stop();
    }
    ~BarRig() {
        bar.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    fusen_test::FixedClock clock{core::DateTime{}};
    fusen_test::ScriptedMessageBoxes messages;
    fusen_test::ThrowingExit exit;
    fusen_test::FixedSystemInfo system{12'300'000, 45, 60};
    fusen_test::FixedScreenMetrics screen{{{0, 0, 1024 * 15, 768 * 15}}};
    core::Program program{{&clock, &messages, &exit, &system, &screen}, "."};
    memowin::DragState drag;
    memowin::MemoWindows memos{program, drag};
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
    rig.bar->SetBarLook(1);
    int s = 0;
    for (auto _ : state) {
        s = (s + 1) % 60;
        rig.clock.set(1995, 5, 3, 15, 7, s);
        rig.bar->Timer1_Timer();
    }
}
BENCHMARK(BM_TickNewSecondShown);

}  // namespace

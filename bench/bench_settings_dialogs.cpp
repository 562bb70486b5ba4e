// The settings dialogs: opening each one (most of it is the font list, one enumeration of the
// printer's fonts per name) with the machine's fonts and with 300 families, and one step of a
// colour scroll bar (its label, the colour text, the swatch and the sample painted again).
//
// Run: bench_settings_dialogs [--benchmark_filter=...]; the FONT library is taken from the
// program's folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "bench/font_world.h"
#include "settings/frm_ctl_opt.h"
#include "settings/frm_opt.h"
#include "tests/support/fixed_program.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace bench_fonts;

struct Run {
    fusen_test::TempDir dir{"fusen-bench-dialogs"};
    fusen_test::FixedProgram fixed{dir.path(), fusen_test::kExampleDay};
    Run() { fixed.program.iniPath = dir / "FUSENBAN.INI"; }
};

template <class Dialog>
void openDialog(benchmark::State& state) {
    fusen_test::ensureQtApp();
    if (!useWorld(state, static_cast<int>(state.range(0)))) return;
    auto& fonts = control();
    Run run;
    long listed = 0;
    for (auto _ : state) {
        Dialog dialog(run.fixed.program, fonts);
        listed = dialog.controls().template get<QComboBox>("CmbFont").count();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["fonts"] = static_cast<double>(listed);
}

void BM_OpenDisplaySettings(benchmark::State& state) { openDialog<settings::FrmOpt>(state); }
BENCHMARK(BM_OpenDisplaySettings)->ArgName("families")->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_OpenBarSettings(benchmark::State& state) { openDialog<settings::FrmCtlOpt>(state); }
BENCHMARK(BM_OpenBarSettings)->ArgName("families")->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

// The dialog on the (offscreen) screen; each step moves the red bar and paints what changed.
template <class Dialog>
void scrollStep(benchmark::State& state, bool swatchFirst) {
    fusen_test::ensureQtApp();
    if (!useWorld(state, 0)) return;
    Run run;
    Dialog dialog(run.fixed.program, control());
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        state.SkipWithError("the dialog was not shown");
        return;
    }
    if (swatchFirst) QTest::mousePress(&dialog.controls().template get<QLabel>("LblCol", 3), Qt::RightButton);
    auto& red = dialog.controls().template get<QScrollBar>("HSclCol", 0);
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 256;
        red.setValue(value);
        QApplication::processEvents();  // the paint of the bar, its label, the swatch and the sample
    }
}

void BM_ScrollStepDisplaySettings(benchmark::State& state) { scrollStep<settings::FrmOpt>(state, true); }
BENCHMARK(BM_ScrollStepDisplaySettings)->Unit(benchmark::kMicrosecond);

void BM_ScrollStepBarSettings(benchmark::State& state) { scrollStep<settings::FrmCtlOpt>(state, false); }
BENCHMARK(BM_ScrollStepBarSettings)->Unit(benchmark::kMicrosecond);

}  // namespace

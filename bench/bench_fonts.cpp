// The cost of the font lists: FillFontNames reads FontCount once and Fonts(i) once per face, and
// every read enumerates the fonts afresh. Measured with this machine's fonts and with a world
// of a few hundred families (links to one installed font, named at scan time).
//
// Run: bench_fonts [--benchmark_filter=...]; the FONT library is taken from the program's folder.
#include <benchmark/benchmark.h>

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QComboBox>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/font_world.h"
#include "core/paths.h"
#include "customcontrol/control_host.h"
#include "forms/text/dialog_routines.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_services.h"

namespace {

using namespace bench_fonts;

void BM_FillFontNames(benchmark::State& state) {
    fusen_test::ensureQtApp();
    if (!useWorld(state, static_cast<int>(state.range(0)))) return;
    auto& ctl = control();
    const std::string wanted = sjis::lit("MS Sans Serif");
    long faces = 0;
    for (auto _ : state) {
        QComboBox list;
        forms::FillFontNames(&list, wanted, ctl);
        faces = list.count();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["reads"] = static_cast<double>(faces + 1);
}
BENCHMARK(BM_FillFontNames)->ArgName("families")->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// One enumeration: a read of FontCount.
void BM_FontCount(benchmark::State& state) {
    if (!useWorld(state, static_cast<int>(state.range(0)))) return;
    auto& ctl = control();
    long n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(n = ctl.fontCount());
    state.counters["faces"] = static_cast<double>(n);
}
BENCHMARK(BM_FontCount)->ArgName("families")->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The read of the last face passes over all the others.
void BM_LastFontName(benchmark::State& state) {
    if (!useWorld(state, static_cast<int>(state.range(0)))) return;
    auto& ctl = control();
    const int last = static_cast<int>(ctl.fontCount()) - 1;
    for (auto _ : state) benchmark::DoNotOptimize(ctl.fontName(last));
}
BENCHMARK(BM_LastFontName)->ArgName("families")->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Assigning IsScreen: the default printer's context is opened afresh (CUPS is asked when the
// device line is not given).
void BM_AssignIsScreen(benchmark::State& state) {
    auto& ctl = control();
    if (state.range(0) == 0) unsetenv("FUSEN_FONT_DEVICE_LINE");
    for (auto _ : state) ctl.setIsScreen(false);
    setenv("FUSEN_FONT_DEVICE_LINE", "Print to File (PDF),PDF,FILE:", 1);
}
BENCHMARK(BM_AssignIsScreen)->ArgName("line_given")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

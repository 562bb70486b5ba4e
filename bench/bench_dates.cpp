// The steady cost of the bar's clock (rendered once a second for the whole run) and of the day
// counts of a memo.
#include <benchmark/benchmark.h>

#include <string>

#include "core/clock_format.h"
#include "core/day_counts.h"
#include "core/program.h"
#include "platform/os/linux_system_info.h"
#include "platform/os/system_clock.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_services.h"

namespace {

struct Setup {
    fusen_test::FixedClock clock{core::DateTime{}};
    fusen_test::FixedSystemInfo system{12'300'000, 45, 60};
    core::Program program{core::Services{&clock, nullptr, nullptr, &system, nullptr}};
    Setup() { clock.set(2026, 12, 20, 15, 7, 9); }
};

void BM_FormatClockDefault(benchmark::State& state) {
    Setup s;
    const std::string tmpl = s.program.settings.Start.Control;  // "{gggge年m月d日(aaa)}"
    for (auto _ : state) benchmark::DoNotOptimize(core::FormatClock(s.program, tmpl));
}
BENCHMARK(BM_FormatClockDefault);

void BM_FormatClockMemory(benchmark::State& state) {
    Setup s;
    const std::string tmpl = "{mr}M G:{gr} U:{ur} {yyyy/mm/dd hh:nn:ss}";
    for (auto _ : state) benchmark::DoNotOptimize(core::FormatClock(s.program, tmpl));
}
BENCHMARK(BM_FormatClockMemory);

void BM_FormatClockRealSystem(benchmark::State& state) {
    Setup s;
    platform::SystemClock clock;
    platform::LinuxSystemInfo system;
    s.program.services.clock = &clock;
    s.program.services.system = &system;
    const std::string tmpl = "{mr}M G:{gr} U:{ur}";
    for (auto _ : state) benchmark::DoNotOptimize(core::FormatClock(s.program, tmpl));
}
BENCHMARK(BM_FormatClockRealSystem);

// 200 bytes: text with five placeholders of the forms the calendar and the user write.
void BM_ExpandDayCounts200(benchmark::State& state) {
    Setup s;
    std::string text = sjis::lit(
        "提出{2026/12/25}、会議{2026/12/20}、旅行{令和9年1月3日}まで。支払{12/31}済{2026/11/3}。メモ帳の予定を確認");
    text = sjis::cutBytes(text, 200);
    while (text.size() < 200) text += ' ';
    for (auto _ : state) benchmark::DoNotOptimize(core::ExpandDayCounts(s.program, text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ExpandDayCounts200);

}  // namespace

// The settings file at start-up (LoadSettings of a file holding every key), one write of a
// changed setting, which reaches the disk before it returns, and every key written at once (as a
// settings dialog's OK writes its keys) against writing them one by one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "core/program.h"
#include "core/settings_file.h"
#include "core/settings_keys.h"
#include "tests/support/fixed_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void writeFullFile(const core::Program& p) {
    for (const auto& k : core::SettingKeys()) core::WriteIniText(p, k.section, k.key, k.defaultValue);
}

void BM_LoadSettings(benchmark::State& state) {
    fusen_test::TempDir dir("fusen-bench");
    fusen_test::FixedProgram fixed;
    core::Program& p = fixed.program;
    p.iniPath = dir / "FUSENBAN.INI";
    writeFullFile(p);
    for (auto _ : state) {
        core::LoadSettings(p);
        benchmark::DoNotOptimize(p.settings.Start.Top);
    }
}
BENCHMARK(BM_LoadSettings);

void BM_WriteIniText(benchmark::State& state) {
    fusen_test::TempDir dir("fusen-bench");
    fusen_test::FixedProgram fixed;
    core::Program& p = fixed.program;
    p.iniPath = dir / "FUSENBAN.INI";
    writeFullFile(p);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(core::WriteIniText(p, "Start", "Top", std::to_string(n++)));
}
BENCHMARK(BM_WriteIniText)->Unit(benchmark::kMicrosecond);

// Every key changed and written: as one replacement of the file (range 1) or key by key (range 0).
void BM_WriteEveryKey(benchmark::State& state) {
    fusen_test::TempDir dir("fusen-bench");
    fusen_test::FixedProgram fixed;
    core::Program& p = fixed.program;
    p.iniPath = dir / "FUSENBAN.INI";
    writeFullFile(p);
    std::vector<core::SettingId> keys;
    for (const auto& k : core::SettingKeys()) keys.push_back(k.id);
    const bool atOnce = state.range(0) == 1;
    std::int16_t n = 0;
    for (auto _ : state) {
        for (const auto& k : core::SettingKeys())
            if (k.kind == core::KeyKind::Integer) *k.integer(p.settings) = n;
        ++n;
        if (atOnce) {
            benchmark::DoNotOptimize(core::WriteSettings(p, keys));
        } else {
            for (const auto& k : keys) benchmark::DoNotOptimize(core::WriteSetting(p, k));
        }
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_WriteEveryKey)->ArgName("at_once")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

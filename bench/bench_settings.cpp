// The settings file at start-up (LoadSettings of a file holding every key) and one write of a
// changed setting, which reaches the disk before it returns.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace

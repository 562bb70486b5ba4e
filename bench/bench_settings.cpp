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

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "fusen-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

core::Program program() { return core::Program(core::Services{}); }

void writeFullFile(const core::Program& p) {
    for (const auto& k : core::SettingKeys()) core::WriteIniText(p, k.section, k.key, k.defaultValue);
}

void BM_LoadSettings(benchmark::State& state) {
    Folder dir;
    core::Program p = program();
    p.iniPath = dir.path / "FUSENBAN.INI";
    writeFullFile(p);
    for (auto _ : state) {
        core::LoadSettings(p);
        benchmark::DoNotOptimize(p.settings.Start.Top);
    }
}
BENCHMARK(BM_LoadSettings);

void BM_WriteIniText(benchmark::State& state) {
    Folder dir;
    core::Program p = program();
    p.iniPath = dir.path / "FUSENBAN.INI";
    writeFullFile(p);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(core::WriteIniText(p, "Start", "Top", std::to_string(n++)));
}
BENCHMARK(BM_WriteIniText)->Unit(benchmark::kMicrosecond);

}  // namespace

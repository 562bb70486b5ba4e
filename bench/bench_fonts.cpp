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

#include "core/paths.h"
#include "platform/control_host.h"
#include "platform/fill_font_names.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_services.h"

namespace {

namespace fs = std::filesystem;

void ensureApp() {
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_fonts";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// The machine's own configuration, kept so that the benchmarks can switch back to it.
FcConfig* machineConfig() {
    static FcConfig* c = [] {
        FcConfig* cfg = FcConfigGetCurrent();
        FcConfigReference(cfg);
        return cfg;
    }();
    return c;
}

fs::path sourceFont() {
    for (const char* p :
         {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (fs::is_regular_file(p)) return p;
    return {};
}

std::vector<fs::path>& worlds() {
    static std::vector<fs::path> w;
    return w;
}

void removeWorlds() {
    std::error_code ec;
    for (const auto& p : worlds()) fs::remove_all(p, ec);
}

// A configuration with `families` families, built once per size.
FcConfig* manyConfig(int families) {
    static std::map<int, FcConfig*> built;
    if (auto it = built.find(families); it != built.end()) return it->second;
    fs::path root = fs::temp_directory_path() / ("fusen-bench-fonts-" + std::to_string(families));
    fs::remove_all(root);
    if (worlds().empty()) std::atexit(removeWorlds);
    worlds().push_back(root);
    fs::create_directories(root / "fonts");
    fs::path source = sourceFont();
    if (source.empty()) return nullptr;
    std::ofstream conf(root / "fonts.conf");
    conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" << (root / "fonts").string() << "</dir>\n<cachedir>"
         << (root / "cache").string() << "</cachedir>\n";
    for (int i = 0; i < families; ++i) {
        fs::path link = root / "fonts" / ("f" + std::to_string(i) + ".ttf");
        fs::create_symlink(source, link);
        conf << "<match target=\"scan\"><test name=\"file\"><string>" << link.string()
             << "</string></test><edit name=\"family\" mode=\"assign_replace\"><string>Bench Family " << i
             << "</string></edit></match>\n";
    }
    conf << "</fontconfig>\n";
    conf.close();
    FcConfig* cfg = FcConfigCreate();
    if (!FcConfigParseAndLoad(cfg, reinterpret_cast<const FcChar8*>((root / "fonts.conf").c_str()), FcTrue) ||
        !FcConfigBuildFonts(cfg))
        return nullptr;
    built[families] = cfg;
    return cfg;
}

// The bar's font list control on the print-to-file printer (the machine has no print server).
platform::FontListControl& control() {
    static platform::FontListControl* ctl = [] {
        setenv("FUSEN_FONT_DEVICE_LINE", "Print to File (PDF),PDF,FILE:", 1);
        auto* c = new platform::FontListControl;
        fusen_test::ScriptedMessageBoxes messages;
        if (!c->loadFor(core::ExecutableDirectory(), messages)) {
            std::fprintf(stderr, "FONT library not loaded: %s\n",
                         messages.shown().empty() ? "" : messages.shown()[0].textUtf8().c_str());
            std::exit(1);
        }
        return c;
    }();
    return *ctl;
}

// Selects the font world: 0 = the machine's fonts, otherwise that many families.
bool useWorld(benchmark::State& state, int families) {
    machineConfig();
    FcConfig* cfg = families == 0 ? machineConfig() : manyConfig(families);
    if (!cfg || !FcConfigSetCurrent(cfg)) {
        state.SkipWithError("font configuration not available");
        return false;
    }
    return true;
}

void BM_FillFontNames(benchmark::State& state) {
    ensureApp();
    if (!useWorld(state, static_cast<int>(state.range(0)))) return;
    auto& ctl = control();
    const std::string wanted = sjis::lit("MS Sans Serif");
    long faces = 0;
    for (auto _ : state) {
        QComboBox list;
        platform::FillFontNames(&list, wanted, ctl);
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

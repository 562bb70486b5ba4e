// A font world for the benchmarks: the machine's own fonts, or a fontconfig configuration of N
// families (links to one installed font, named at scan time), and the bar's font list control on
// the print-to-file printer. Shared by the benchmarks of the font lists and of the dialogs that
// show them.
#pragma once

#include <benchmark/benchmark.h>

#include <fontconfig/fontconfig.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/paths.h"
#include "customcontrol/control_host.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace bench_fonts {

namespace fs = std::filesystem;

// The machine's own configuration, kept so that the benchmarks can switch back to it.
inline FcConfig* machineConfig() {
    static FcConfig* c = [] {
        FcConfig* cfg = FcConfigGetCurrent();
        FcConfigReference(cfg);
        return cfg;
    }();
    return c;
}

inline fs::path sourceFont() {
    for (const char* p :
         {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (fs::is_regular_file(p)) return p;
    return {};
}

inline std::vector<fs::path>& worlds() {
    static std::vector<fs::path> w;
    return w;
}

inline void removeWorlds() {
    std::error_code ec;
    for (const auto& p : worlds()) fs::remove_all(p, ec);
}

// A configuration with `families` families, built once per size.
inline FcConfig* manyConfig(int families) {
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
inline customcontrol::FontListControl& control() {
    static customcontrol::FontListControl* ctl = [] {
        setenv("FUSEN_FONT_DEVICE_LINE", "Print to File (PDF),PDF,FILE:", 1);
        auto* c = new customcontrol::FontListControl;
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
inline bool useWorld(benchmark::State& state, int families) {
    machineConfig();
    FcConfig* cfg = families == 0 ? machineConfig() : manyConfig(families);
    if (!cfg || !FcConfigSetCurrent(cfg)) {
        state.SkipWithError("font configuration not available");
        return false;
    }
    return true;
}

}  // namespace bench_fonts

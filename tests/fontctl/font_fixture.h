// A font world of the tests' own for the FONT library: a fontconfig configuration whose fonts
// are links to one installed font file, each given its family names at scan time, so that the
// library's real enumeration reports exactly the families a test needs ("hELv", a family
// Shift-JIS cannot hold, duplicates ...). Installed as a gtest environment before any test
// touches fontconfig; also keeps CUPS away from the machine's printers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace fonttest {

struct Family {
    std::string file;                // link name in the font folder
    std::vector<std::string> names;  // family names, UTF-8, first = the face name
};

// The families every test sees.
inline const std::vector<Family>& baseFamilies() {
    static const std::vector<Family> f = {
        {"c-mssans.ttf", {"MS Sans Serif"}},
        {"c-msserif.ttf", {"MS Serif"}},
        {"d-helvetica.ttf", {"Helvetica"}},
        {"e-tmsrmnx.ttf", {"Tms Rmnx"}},
        {"f-mincho.ttf", {"テスト明朝"}},
        {"g-hangul.ttf", {"한글체"}},  // Shift-JIS cannot hold it: never listed
        {"h-dup1.ttf", {"Dup"}},
        {"i-dup2.ttf", {"Dup", "Dup Light"}},  // same face, other further name: listed once
        {"j-multi.ttf", {"Multi First", "Multi Second"}},
    };
    return f;
}

// What the library lists for them (UTF-8), in no particular order.
inline std::vector<std::string> expectedNames() {
    return {"MS Sans Serif", "MS Serif", "Helvetica", "Tms Rmnx", "テスト明朝", "Dup", "Multi First"};
}

// Fonts outside the configured folder, added one at a time as application fonts. fontconfig
// takes family names that differ only in case for one family, so none of them matches a base
// family in that way.
inline const std::vector<Family>& extraFamilies() {
    static const std::vector<Family> f = {
        {"helv1.ttf", {"Helv"}},    {"helv2.ttf", {"helv"}},    {"helv3.ttf", {"HELV"}},
        {"helv4.ttf", {"hElV"}},    {"tms1.ttf", {"Tms Rmn"}},  {"tms2.ttf", {"tms rmn"}},
        {"tms3.ttf", {"TMS RMN"}},  {"tms4.ttf", {"tMs RmN"}},  {"other1.ttf", {"Helve"}},
        {"other2.ttf", {"Hel"}},    {"other3.ttf", {"TmsRmn"}}, {"other4.ttf", {"Tms Rmn Bold"}},
        {"other5.ttf", {"ヘルブ"}},
    };
    return f;
}

class FontWorld : public ::testing::Environment {
public:
    static std::filesystem::path root() { return rootPath(); }
    static std::filesystem::path extraFile(const std::string& name) { return rootPath() / "extra" / name; }

    void SetUp() override {
        namespace fs = std::filesystem;
        try {
            folder_ = std::make_unique<fusen_test::TempDir>("fusen-fonts");
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        rootPath() = folder_->path();
        const fs::path source = sourceFont();
        ASSERT_FALSE(source.empty()) << "no TrueType font installed under /usr/share/fonts";
        fs::create_directories(rootPath() / "fonts");
        fs::create_directories(rootPath() / "extra");

        std::ofstream conf(rootPath() / "fonts.conf");
        conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
             << "<dir>" << (rootPath() / "fonts").string() << "</dir>\n"
             << "<cachedir>" << (rootPath() / "cache").string() << "</cachedir>\n";
        auto add = [&](const fs::path& dir, const Family& fam) {
            fs::create_symlink(source, dir / fam.file);
            conf << "<match target=\"scan\"><test name=\"file\"><string>" << (dir / fam.file).string()
                 << "</string></test><edit name=\"family\" mode=\"assign_replace\">";
            for (const auto& n : fam.names) conf << "<string>" << n << "</string>";
            conf << "</edit></match>\n";
        };
        for (const auto& fam : baseFamilies()) add(rootPath() / "fonts", fam);
        for (const auto& fam : extraFamilies()) add(rootPath() / "extra", fam);
        conf << "</fontconfig>\n";
        conf.close();

        setenv("FONTCONFIG_FILE", (rootPath() / "fonts.conf").c_str(), 1);
        // No print server: CUPS knows no printer, so the default is printing to a file.
        setenv("CUPS_SERVER", (rootPath() / "no-cups.sock").c_str(), 1);
        unsetenv("FUSEN_FONT_DEVICE_LINE");
    }

    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<fusen_test::TempDir> folder_;

    static std::filesystem::path& rootPath() {
        static std::filesystem::path p;
        return p;
    }

    // A font file with a single face (a collection would give several patterns per link).
    static std::filesystem::path sourceFont() {
        namespace fs = std::filesystem;
        for (const char* p :
             {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
            if (fs::is_regular_file(p)) return p;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", ec); !ec && it != fs::end(it);
             it.increment(ec))
            if (it->path().extension() == ".ttf") return it->path();
        return {};
    }
};

// The device line the library reads instead of the print system's default printer.
inline void setDeviceLine(const char* line) {
    if (line)
        setenv("FUSEN_FONT_DEVICE_LINE", line, 1);
    else
        unsetenv("FUSEN_FONT_DEVICE_LINE");
}

inline const char* const kPdfLine = "Print to File (PDF),PDF,FILE:";

}  // namespace fonttest

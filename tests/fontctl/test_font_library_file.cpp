// Where the program takes the FONT library from: beside itself in a build folder or a portable
// copy, from its private library folder when installed.
#include <gtest/gtest.h>

#include "core/paths.h"
#include "customcontrol/control_host.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(FontLibraryFile, BesideTheProgramFirstThenThePrivateFolder) {
    struct Case {
        const char* what;
        bool beside, installed, programDirExists;
        bool expectBeside;
    };
    const Case cases[] = {
        {"build folder", true, false, true, true},
        {"installed", false, true, true, false},
        {"both", true, true, true, true},
        {"missing from a portable copy", false, false, true, true},
        {"missing from an installed copy", false, false, false, false},
    };
    for (const auto& c : cases) {
        fusen_test::TempDir root;
        const fs::path bin = root / "usr" / "bin";
        const fs::path lib = core::PrivateLibraryDirectory(bin);
        if (c.programDirExists) fs::create_directories(bin);
        fs::create_directories(lib);
        if (c.beside) fusen_test::writeBytes(bin / customcontrol::kFontLibraryFile, "");
        if (c.installed) fusen_test::writeBytes(lib / customcontrol::kFontLibraryFile, "");
        const fs::path want = (c.expectBeside ? bin : lib) / customcontrol::kFontLibraryFile;
        EXPECT_EQ(customcontrol::FontLibraryFile(bin), want) << c.what;
        // The private folder lies below the prefix, beside bin.
        EXPECT_EQ(fs::relative(lib, root / "usr").begin()->string(), "lib") << lib;
    }
}

}  // namespace

// The Debian package (built by the test fixture Package.Build with CPack): what it holds, what it
// depends on, and the program unpacked from it run by a user with a fresh home.
#include "tests/app/installed_fixture.h"

namespace {

using namespace fusen_test;

const fs::path kPackage = FUSEN_TEST_PACKAGE;

TEST(Package, HoldsEveryPartBelowUsr) {
    std::set<std::string> paths;
    std::istringstream listing(run("dpkg-deb --contents '" + kPackage.string() + "'"));
    std::string line;
    while (std::getline(listing, line)) {
        const auto dot = line.find(" ./usr/");
        if (dot != std::string::npos) paths.insert(line.substr(dot + 7));
    }
    ASSERT_FALSE(paths.empty()) << "no package at " << kPackage;
    EXPECT_EQ(missingParts(paths), std::vector<std::string>{});
}

TEST(Package, DependsOnItsLibrariesAndTheJapaneseFonts) {
    const std::string depends = run("dpkg-deb --field '" + kPackage.string() + "' Depends");
    // Found by dpkg-shlibdeps from the program and the FONT library.
    for (const char* lib : {"libqt6widgets6", "libqt6gui6", "libfontconfig1", "libcups2", "libc6"})
        EXPECT_NE(depends.find(lib), std::string::npos) << lib << " in " << depends;
    // What the program loads without linking it.
    for (const char* pkg : {"qt6-qpa-plugins", "fonts-ipafont-gothic", "fonts-ipafont-mincho", "fonts-noto-cjk"})
        EXPECT_NE(depends.find(pkg), std::string::npos) << pkg << " in " << depends;
}

// A distribution ships only what says under which licence: the package's copyright file in the
// machine-readable form, the program MIT, and the metadata naming the same licence.
TEST(Package, SaysItsLicence) {
    const std::string copyright =
        run("dpkg-deb --fsys-tarfile '" + kPackage.string() + "' | tar -xO ./usr/share/doc/fusenban/copyright");
    EXPECT_TRUE(copyright.starts_with("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        << copyright;
    EXPECT_NE(copyright.find("\nFiles: *\nCopyright: 2027 The fusenban developers\nLicense: MIT\n"), std::string::npos)
        << copyright;
    const std::string metainfo = run("dpkg-deb --fsys-tarfile '" + kPackage.string() +
                                     "' | tar -xO ./usr/share/metainfo/io.github.fusenban.Fusenban.metainfo.xml");
    EXPECT_NE(metainfo.find("<project_license>MIT</project_license>"), std::string::npos) << metainfo;
}

TEST_F(InstalledProgram, UnpackedPackageFirstDayFromAFreshHome) {
    useXdgFolders(false);
    const fs::path root = dir_ / "root";
    fs::create_directories(root);
    ASSERT_EQ(std::system(("dpkg -x '" + kPackage.string() + "' '" + root.string() + "'").c_str()), 0);
    expectIconsOfTheProgram(root / "usr");
    firstDayOfAnInstalledCopy(root, root / "usr" / "bin");
}

}  // namespace

// The program as `cmake --install` lays it out, run from a read-only staging folder by a user
// with a fresh home: everything an installed program needs is there, its files go to the user's
// folders, and start at login switches on and off.
#include "tests/app/installed_fixture.h"

namespace {

using namespace fusen_test;

TEST_F(InstalledProgram, InstallTreeHoldsEveryPart) {
    const fs::path bin = installTree();
    const fs::path prefix = bin.parent_path();
    EXPECT_EQ(missingParts(namesOf(treeOf(prefix))), std::vector<std::string>{});
    expectIconsOfTheProgram(prefix);
    EXPECT_EQ(desktopKey(prefix / "share/applications/fusenban.desktop", "Icon"), "fusenban");
}

class InstallTree : public InstalledProgram, public ::testing::WithParamInterface<bool> {};

TEST_P(InstallTree, FirstDayFromAFreshHome) {
    useXdgFolders(GetParam());
    const fs::path bin = installTree();
    firstDayOfAnInstalledCopy(bin.parent_path(), bin);
}

INSTANTIATE_TEST_SUITE_P(XdgFolders, InstallTree, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Given" : "Defaults"; });

}  // namespace

// The user's folders, and the one rule that tells an installed copy from a portable one: both the
// settings file and the data folder follow it, so they always agree.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "core/paths.h"
#include "core/settings_file.h"
#include "profile_test_support.h"
#include "tests/support/fixed_program.h"
#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using fusen_test::ScopedEnv;
using profile_test::TempDir;

// The current directory goes back to what it was when the test ends.
class CwdGuard {
public:
    // The path is taken when the guard is made, so the guard has to stand before the first change
    // of directory. Declared first in a test, it is also destroyed last, after the variables and
    // temporary folders of that test.
    CwdGuard() : old_(fs::current_path()) {}
    ~CwdGuard() {
        // A destructor must not throw, so the form with an error code is used and a failed return
        // is ignored.
        std::error_code ec;
        fs::current_path(old_, ec);
    }

private:
    fs::path old_;
};

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky: a
    // folder with st_mode 040700 gives 0700. The struct starts zeroed, so a stat that fails gives
    // 0 and matches neither mode expected below.
    return st.st_mode & 07777;
}

TEST(UserFolders, FollowTheXdgVariablesElseTheHomeFolder) {
    TempDir home;
    // With HOME in a temporary folder the fallback paths are known and do not depend on who runs
    // the test.
    ScopedEnv homeVar("HOME", home.path().string());
    struct Case {
        const char* variable;
        // No value means that the variable is unset, which is a different case from one set to an
        // empty text.
        std::optional<std::string> value;
        std::function<fs::path()> folder;
        fs::path expected;
    };
    // Only an absolute value counts. A relative or empty one falls back to the folder under HOME,
    // just as an unset variable does, so "relative/data" gives .local/share/fusenban.
    const Case cases[] = {
        {"XDG_DATA_HOME", "/srv/data", core::UserDataDirectory, "/srv/data/fusenban"},
        {"XDG_DATA_HOME", std::nullopt, core::UserDataDirectory, home / ".local/share/fusenban"},
        {"XDG_DATA_HOME", "relative/data", core::UserDataDirectory, home / ".local/share/fusenban"},
        {"XDG_DATA_HOME", "", core::UserDataDirectory, home / ".local/share/fusenban"},
        {"XDG_CONFIG_HOME", "/srv/config", core::UserAutostartFile, "/srv/config/autostart/fusenban.desktop"},
        {"XDG_CONFIG_HOME", std::nullopt, core::UserAutostartFile, home / ".config/autostart/fusenban.desktop"},
        {"XDG_CONFIG_HOME", "relative", core::UserAutostartFile, home / ".config/autostart/fusenban.desktop"},
    };
    for (const auto& c : cases) {
        ScopedEnv var(c.variable, c.value);
        EXPECT_EQ(c.folder(), c.expected) << c.variable << "=" << c.value.value_or("(unset)");
    }
}

TEST(EnterDataDirectory, PortableCopyKeepsItsCurrentDirectory) {
    CwdGuard cwd;
    // Three separate folders, so that the result shows which one was chosen: the program's, the
    // current one or the data folder.
    TempDir prog, start, data;
    ScopedEnv xdg("XDG_DATA_HOME", data.path().string());
    fs::current_path(start.path());
    std::error_code ec;
    const fs::path dir = core::EnterDataDirectory(prog.path(), ec);
    EXPECT_FALSE(ec) << ec.message();
    EXPECT_EQ(dir, start.path());
    EXPECT_EQ(fs::current_path(), start.path());
    // The data folder must not even be created for a portable copy.
    EXPECT_FALSE(fs::exists(data / "fusenban"));
}

TEST(EnterDataDirectory, InstalledCopyCreatesAndEntersThePrivateDataFolder) {
    CwdGuard cwd;
    TempDir root, start;
    // Two levels above the data folder do not exist yet, so the call has to create the parents
    // too.
    const fs::path base = root / "missing" / "share";
    ScopedEnv xdg("XDG_DATA_HOME", base.string());
    fs::current_path(start.path());
    std::error_code ec;
    // A program folder that is not there cannot be written: an installed copy.
    const fs::path dir = core::EnterDataDirectory(root / "no-program-here", ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(dir, base / "fusenban");
    EXPECT_TRUE(dir.is_absolute());
    EXPECT_EQ(fs::current_path(), base / "fusenban");
    // The parents made on the way must be as private as the data folder itself, hence all three
    // are checked.
    for (const fs::path& created : {root / "missing", base, base / "fusenban"})
        EXPECT_EQ(modeOf(created), 0700u) << created;

    // An existing folder is entered as it is.
    ::chmod(dir.c_str(), 0755);
    fs::current_path(start.path());
    EXPECT_EQ(core::EnterDataDirectory(root / "no-program-here", ec), base / "fusenban");
    EXPECT_FALSE(ec);
    // The mode set by hand survives: 0700 is for folders the call creates, and the user's own
    // choice is not tightened.
    EXPECT_EQ(modeOf(dir), 0755u);
}

TEST(EnterDataDirectory, DataFolderThatCannotBeHadIsAnErrorAndNothingMoves) {
    CwdGuard cwd;
    TempDir root, start;
    fusen_test::writeBytes(root / "file", "x");
    fs::current_path(start.path());
    // One base is a plain file, the other would lie below that file. Neither can become a folder,
    // whatever rights the user has.
    for (const fs::path& base : {root / "file", root / "file" / "below"}) {
        ScopedEnv xdg("XDG_DATA_HOME", base.string());
        std::error_code ec;
        // A failure is told twice, by an empty path and by the error code, and the current
        // directory stays where it was.
        EXPECT_EQ(core::EnterDataDirectory(root / "no-program-here", ec), fs::path()) << base;
        EXPECT_TRUE(ec) << base;
        EXPECT_EQ(fs::current_path(), start.path());
    }
}

// The settings file and the data folder take the same decision for every kind of program folder.
TEST(EnterDataDirectory, AgreesWithTheSettingsFileOnWhatIsInstalled) {
    TempDir writable, readOnly, marked, start, config, data;
    ::chmod(readOnly.path().c_str(), 0555);
    // This folder remains writable, so the mark alone makes it count as installed.
    fusen_test::writeBytes(marked / core::kInstalledMarkName, "");
    struct Case {
        const char* what;
        fs::path programDir;
        bool portable;
    };
    const Case cases[] = {
        {"writable folder", writable.path(), true},
        {"read-only folder", readOnly.path(), false},
        {"missing folder", writable / "gone", false},
        {"writable folder marked as installed", marked.path(), false},
    };
    for (const auto& c : cases) {
        // Environment and current directory change in the child, so there is nothing to put back
        // here. The child reports by text: an empty one means success, any other names the step
        // that went wrong.
        const std::string failure = profile_test::inChild(
            [&]() -> std::string {
                ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
                ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
                if (::chdir(start.path().c_str()) != 0) return "chdir";
                fusen_test::FixedProgram f;
                core::SetIniPath(f.program, "FUSENBAN.INI", c.programDir);
                std::error_code ec;
                const fs::path dir = core::EnterDataDirectory(c.programDir, ec);
                if (ec) return "data folder: " + ec.message();
                const bool iniBeside = f.program.iniPath == c.programDir / "FUSENBAN.INI";
                const bool iniInConfig = f.program.iniPath == config / "fusenban" / "FUSENBAN.INI";
                if (core::IsPortableCopy(c.programDir) != c.portable) return "IsPortableCopy";
                // Both halves must hold together. An INI file beside the program with the data in
                // the XDG folder, or the reverse, is the disagreement this test is there to catch.
                if (c.portable && !(iniBeside && dir == start.path())) return "portable: " + f.program.iniPath.string();
                if (!c.portable && !(iniInConfig && dir == data / "fusenban"))
                    return "installed: " + f.program.iniPath.string() + " / " + dir.string();
                return {};
            },
            true);
        EXPECT_EQ(failure, "") << c.what;
    }
}

}  // namespace

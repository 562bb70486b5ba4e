// The real program given a mistyped option, or no display to show itself on: one clear line, an
// exit status a script can test, and nothing started (no core dump, no file made).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The status is raw, so it has to go through the wait macros before it is compared; `err` takes
// the whole of stderr.
struct ProgramRun {
    int status = -1;  // as waitpid gives it
    std::string err;
};

// Runs the built program with `args` in a fresh home folder, without a display.
ProgramRun runWithoutDisplay(const fs::path& home, const std::string& args) {
    const char* bin = std::getenv("FUSEN_BIN_DIR");
    EXPECT_NE(bin, nullptr) << "FUSEN_BIN_DIR names the folder of the built program";
    const fs::path errFile = home / "stderr";
    // Dropping QT_QPA_PLATFORM keeps an inherited platform such as offscreen from standing in for
    // the missing display. The working directory and the XDG folders lie inside `home`, so files
    // made there show up in it. The shell reports a program killed by signal n as exit status
    // 128+n, for example 134 for SIGABRT.
    const std::string command = "cd '" + home.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME='" + home.string() +
                                "' XDG_CONFIG_HOME='" + (home / "config").string() + "' XDG_DATA_HOME='" +
                                (home / "data").string() + "' '" + (fs::path(bin) / "fusenban").string() + "' " + args +
                                " >/dev/null 2>'" + errFile.string() + "' </dev/null; exit $?";
    ProgramRun r;
    r.status = std::system(command.c_str());
    if (FILE* f = std::fopen(errFile.c_str(), "rb")) {
        std::array<char, 4096> buf{};
        while (const std::size_t n = std::fread(buf.data(), 1, buf.size(), f)) r.err.append(buf.data(), n);
        std::fclose(f);
    }
    // The shell creates this file itself; left in place, it would make the caller's check for an
    // empty home fail.
    fs::remove(errFile);
    return r;
}

// Gives -1 for anything but a normal exit, which no real exit status (0 to 255) can equal.
int exitStatus(const ProgramRun& r) { return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1; }

TEST(StartRefused, AMistypedOptionIsNamedAndStartsNothing) {
    fusen_test::TempDir home;
    // The shell splits the unquoted text, so the first case passes two arguments.
    for (const std::string args : {"--autostrt on", "--bogus"}) {
        const ProgramRun r = runWithoutDisplay(home.path(), args);
        EXPECT_EQ(exitStatus(r), 2) << args << ": " << r.err;
        EXPECT_NE(r.err.find("」というオプションはありません (使い方は fusenban --help)。"), std::string::npos)
            << r.err;
        // Looks for the option alone: "--autostrt on" is cut at index 10 to "--autostrt", while
        // "--bogus" has no space and stays whole.
        EXPECT_NE(r.err.find(args.substr(0, args.find(' '))), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_empty(home.path())) << args << ": something was started";
    }
}

TEST(StartRefused, WithoutADisplayOneLineAndStatusOne) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"",
         "fusenban: ディスプレイがありません (DISPLAY が設定されていません)。X11 のデスクトップで起動してください。\n"},
        {"-display :4711", "fusenban: ディスプレイ :4711 に接続できません。\n"},
        {"--display :4711", "fusenban: ディスプレイ :4711 に接続できません。\n"},
    };
    for (const Case& c : cases) {
        fusen_test::TempDir home;
        const ProgramRun r = runWithoutDisplay(home.path(), c.args);
        EXPECT_FALSE(WIFSIGNALED(r.status)) << c.args << ": ended by signal " << WTERMSIG(r.status);
        EXPECT_EQ(exitStatus(r), 1) << c.args << ": " << r.err;
        // Compares the entire output, so one extra line of diagnostics from a library fails the
        // case.
        EXPECT_EQ(r.err, c.says) << c.args;
    }
}

}  // namespace

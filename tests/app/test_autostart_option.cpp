// fusenban --autostart on|off as the terminal sees it: exit status, what it says, and the file.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autostart_option.h"
#include "app/command_line.h"
#include "core/autostart.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks the status, the file and both streams for each value. The rows share one entry file, so a
// refused value shows that it leaves the file as the row before left it: present after "yes",
// absent after "ON".
TEST(AutostartOption, OnAndOffSayWhatTheyDidAndOtherValuesAreRefused) {
    fusen_test::TempDir config;
    const fs::path entry = config / "autostart" / "fusenban.desktop";
    const fs::path exe = "/usr/bin/fusenban";
    struct Case {
        const char* value;
        int status;
        bool entryAfter;
        const char* says;  // on the terminal (stdout for 0, stderr otherwise)
    };
    // Keep the order: the second "on" meets an entry that is already there and still succeeds, and
    // the second "off" meets none, which is also status 0 but has its own message.
    const Case cases[] = {
        {"on", 0, true, "ログイン時に /usr/bin/fusenban を起動します"},
        {"on", 0, true, "ログイン時に /usr/bin/fusenban を起動します"},
        {"yes", 2, true, "--autostart には on か off を指定してください"},
        {"off", 0, false, "ログイン時の起動をやめました"},
        {"off", 0, false, "ログイン時の起動は設定されていません"},
        {"", 2, false, "--autostart には on か off を指定してください"},
        {"ON", 2, false, "on か off"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(app::AutostartOption(c.value, exe, entry, fs::path(), out, err), c.status) << c.value;
        EXPECT_EQ(fs::exists(entry), c.entryAfter) << c.value;
        // The message belongs on one stream only. For "yes" the status is 2, so the text is taken
        // from err and out has to be empty; for "off" it is the other way round.
        const std::string said = c.status == 0 ? out.str() : err.str();
        EXPECT_NE(said.find(c.says), std::string::npos) << c.value << ": " << said;
        EXPECT_EQ((c.status == 0 ? err : out).str(), "") << c.value;
    }
}

TEST(AutostartOption, APortableCopySaysTheFolderItWillStartIn) {
    fusen_test::TempDir config;
    std::ostringstream out, err;
    EXPECT_EQ(app::AutostartOption("on", "/opt/copy/fusenban", config / "fusenban.desktop", "/home/u/memos", out, err),
              0);
    EXPECT_NE(out.str().find("フォルダー /home/u/memos で起動します"), std::string::npos) << out.str();
    EXPECT_EQ(core::AutostartEntry("/opt/copy/fusenban", "/home/u/memos"),
              fusen_test::readBytes(config / "fusenban.desktop"));
}

TEST(AutostartOption, AFailureIsReportedWithTheFileAndStatusOne) {
    fusen_test::TempDir config;
    // A plain file takes the name of the folder the entry needs, so writing fails for root as
    // well, whom read-only permissions would not stop.
    fusen_test::writeBytes(config / "autostart", "not a folder");
    std::ostringstream out, err;
    EXPECT_EQ(app::AutostartOption("on", "/usr/bin/fusenban", config / "autostart" / "fusenban.desktop", fs::path(),
                                   out, err),
              1);
    EXPECT_NE(err.str().find((config / "autostart" / "fusenban.desktop").string()), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");

    std::ostringstream out2, err2;
    // With an empty entry path there is no file to name: the status is 1 as for a failed write,
    // but the message speaks of the home folder.
    EXPECT_EQ(app::AutostartOption("on", "/usr/bin/fusenban", fs::path(), fs::path(), out2, err2), 1);
    EXPECT_NE(err2.str().find("ホームフォルダ"), std::string::npos) << err2.str();
}

TEST(AutostartOption, APathTheEntryCannotHoldIsRefusedWithStatusOne) {
    fusen_test::TempDir config;
    // The hex escape ends at the slash, which is no hex digit; a letter from a to f right after it
    // would be read into the number.
    for (const char* exe : {"/opt/a=b/fusenban", "/opt/a\x01/fusenban"}) {
        std::ostringstream out, err;
        EXPECT_EQ(app::AutostartOption("on", exe, config / "fusenban.desktop", fs::path(), out, err), 1) << exe;
        EXPECT_NE(err.str().find("パスを自動起動の設定に書けません"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(exe), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(config / "fusenban.desktop")) << exe;
    }
}

// The option is a row of the program's command line: listed in the usage, and a value other than
// on or off (or none) ends the program with status 2 before it touches anything.
TEST(AutostartOption, IsAnOptionOfTheProgramsCommandLine) {
    EXPECT_NE(app::UsageText().find("--autostart on|off"), std::string::npos) << app::UsageText();
    // The first list names its type because the element type cannot be deduced from bare inner
    // braces. The value is wrong as a separate argument, wrong after the equals sign, then left
    // out.
    for (const std::vector<const char*>& args : {std::vector<const char*>{"fusenban", "--autostart", "maybe"},
                                                 {"fusenban", "--autostart=yes"},
                                                 {"fusenban", "--autostart"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(app::RunCommandLine(static_cast<int>(args.size()), args.data(), out, err), 2) << args.back();
        EXPECT_NE(err.str().find("on"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace

/*
 * Checks what the user is told when help is opened, with a temporary folder for the help file and
 * scripted message boxes that record what was shown. Each test opens a topic by number and expects
 * exactly one message. A missing file is reported with its path, a present one with the topic
 * number instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/help.h"
#include "tests/support/fixed_services.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class HelpFolder : public ::testing::Test {
protected:
    fusen_test::TempDir dir{"fusen-help"};
    fusen_test::ScriptedMessageBoxes messages;
};

TEST_F(HelpFolder, MissingHelpFileIsReportedByTheHelpSystem) {
    platform::FileHelpSystem help(dir, messages);
    EXPECT_EQ(help.file(), dir / "fusenban.hlp");
    help.open(3002);
    ASSERT_EQ(messages.shown().size(), 1u);
    const auto& m = messages.shown()[0];
    EXPECT_EQ(m.captionUtf8(), "ヘルプ");  // the help system speaks, not the program
    EXPECT_NE(m.textUtf8().find((dir / "fusenban.hlp").string()), std::string::npos) << m.textUtf8();
    EXPECT_NE(m.textUtf8().find("見つかりません"), std::string::npos) << m.textUtf8();
    EXPECT_EQ(m.icon, core::MsgIcon::Exclamation);
    EXPECT_EQ(m.buttons, core::MsgButtons::Ok);
}

TEST_F(HelpFolder, PresentHelpFileIsNotCalledMissing) {
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // openHelp looks for it.
    std::ofstream(dir / "fusenban.hlp") << "x";
    platform::openHelp(dir / "fusenban.hlp", 3010, messages);
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string text = messages.shown()[0].textUtf8();
    EXPECT_EQ(text.find("見つかりません"), std::string::npos) << text;
    EXPECT_NE(text.find("3010"), std::string::npos) << text;
}

TEST_F(HelpFolder, PathOutsideShiftJisStillNamesTheFile) {
    const fs::path odd = dir / "\xF0\x9F\x98\x80";  // a folder name Shift-JIS cannot hold
    platform::openHelp(odd / "fusenban.hlp", 1000, messages);
    ASSERT_EQ(messages.shown().size(), 1u);
    // Only the file name is checked, as the folder's character may not survive in the message.
    EXPECT_NE(messages.shown()[0].textUtf8().find("fusenban.hlp"), std::string::npos);
}

}  // namespace

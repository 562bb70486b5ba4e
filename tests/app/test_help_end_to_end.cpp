// The help of the real program: F1 on the control bar under Xvfb opens the help viewer at the
// bar's topic, and --help and --version answer on the terminal without a display, without a lock
// and without touching any file.
#include "tests/app/e2e_fixture.h"

#include <fcntl.h>

#include "app/command_line.h"

namespace {

using namespace fusen_test;

// The names of the visible windows whose title holds `part`.
std::vector<std::string> windowsNamed(const std::string& part) {
    std::vector<std::string> names;
    std::istringstream ids(run("xdotool search --onlyvisible --name '" + part + "' 2>/dev/null"));
    std::string id;
    while (ids >> id) {
        std::string name = run("xdotool getwindowname " + id + " 2>/dev/null");
        while (!name.empty() && name.back() == '\n') name.pop_back();
        names.push_back(name);
    }
    return names;
}

class HelpEndToEnd : public EndToEnd {};

TEST_F(HelpEndToEnd, F1OnTheBarOpensTheViewerAtTheBarsTopic) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    const auto windows = waitForWindows(1, 20s);
    ASSERT_EQ(placesOf(windows), (Places{{300, 20}}));

    // A left click gives the bar the focus; F1 goes to it.
    run("xdotool mousemove " + std::to_string(windows[0].x + windows[0].width - 10) + " " +
        std::to_string(windows[0].y + windows[0].height / 2) + " sleep 0.2 click 1 sleep 0.5 key F1");
    std::vector<std::string> viewers;
    const auto end = std::chrono::steady_clock::now() + 15s;
    while ((viewers = windowsNamed("ヘルプ")).empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(100ms);
    ASSERT_EQ(viewers, std::vector<std::string>{"ﾌｾﾝﾊﾞﾝ ヘルプ - コントロール画面"});
    EXPECT_EQ(programWindows().size(), 1u);  // the viewer is no window of the program's kind

    // The program goes on: the exit still saves and ends it at once.
    terminate();
}

TEST_F(HelpEndToEnd, HelpAndVersionAnswerWithoutADisplayOrAnyFile) {
    const fs::path home = dir_ / "home";
    fs::create_directory(home);
    for (const auto& [option, expected] :
         {std::pair<std::string, std::string>{"--version", app::VersionText()}, {"--help", app::UsageText()}}) {
        const std::string command = "cd " + home.string() + " && env -i HOME=" + home.string() +
                                    " XDG_RUNTIME_DIR=" + home.string() + " " + (dir_ / "fusenban").string() + " " +
                                    option + " 2>" + (dir_ / "err.txt").string() + "; echo \"status $?\"";
        const std::string out = run(command);
        EXPECT_EQ(out, expected + "status 0\n") << option;
        EXPECT_EQ(readBytes(dir_ / "err.txt"), "") << option;
        EXPECT_TRUE(fs::is_empty(home)) << option << " touched the home folder";
        EXPECT_FALSE(fs::exists(dir_ / "FUSENBAN.INI")) << option << " wrote settings beside the program";
        EXPECT_FALSE(fs::exists(dir_ / "FUSENBAN.DAT"));
    }
}

}  // namespace

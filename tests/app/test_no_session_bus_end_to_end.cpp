// A desktop without a session bus (a bare X session, a remote display): the program runs, opens
// its editor, and a second start ends at once, and none of them leaves a bus behind. Asked for the
// session bus without an address, the D-Bus library would run dbus-launch on the display, whose
// bus outlives the program.
#include <dirent.h>

#include <fstream>
#include <functional>

#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;

// The D-Bus programs that run on `display`: a launched bus keeps the environment of the program
// that launched it, its display included.
std::vector<std::string> busesOn(const std::string& display, bool killThem) {
    std::vector<std::string> found;
    DIR* proc = ::opendir("/proc");
    if (!proc) return found;
    while (const dirent* e = ::readdir(proc)) {
        const std::string pid = e->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string name;
        std::getline(std::ifstream("/proc/" + pid + "/comm"), name);
        if (name != "dbus-launch" && name != "dbus-daemon") continue;
        std::ifstream env("/proc/" + pid + "/environ");
        std::string var;
        while (std::getline(env, var, '\0'))
            if (var == "DISPLAY=" + display) {
                found.push_back(name + " " + pid);
                if (killThem) ::kill(std::stoi(pid), SIGKILL);
            }
    }
    ::closedir(proc);
    return found;
}

std::string joined(const std::vector<std::string>& items) {
    std::string s;
    for (const auto& i : items) s += i + "; ";
    return s;
}

TEST_F(EndToEnd, WithoutASessionBusNoBusIsStarted) {
    ASSERT_FALSE(run("command -v dbus-launch").empty())
        << "scripts/install-deps.sh installs dbus-x11, which a bus would be launched with";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv("AT_SPI_BUS_ADDRESS");
    // As a Japanese desktop sets it: the input-context plugin asks for the session bus too.
    ::setenv("QT_IM_MODULE", "fcitx", 1);
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    ASSERT_EQ(placesOf(waitForWindows(1, 20s)), (Places{{300, 20}}));
    // The editor: its input-method button and its menu bar.
    run("xdotool mousemove 310 30 sleep 0.2 click 1");
    ASSERT_TRUE(waitUntil([] { return !run("xdotool search --onlyvisible --name '^編集$' 2>/dev/null").empty(); }, 10s))
        << "no editor";
    std::this_thread::sleep_for(1s);

    Process second({(dir_ / "fusenban").string()});
    const auto status = second.wait(10s);
    ASSERT_TRUE(status.has_value()) << "the second start kept running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;

    run("xdotool key Escape");
    terminate();
    std::this_thread::sleep_for(500ms);  // a launcher on its way to the background
    const std::vector<std::string> left = busesOn(display_, true);
    EXPECT_TRUE(left.empty()) << "left running: " << joined(left);
}

}  // namespace

// The real program on a real X server (Xvfb): its windows appear where the files say, a second
// copy ends at once, a memo dragged with the mouse is saved at SIGTERM, and after a restart an
// end without changes writes nothing.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/memo_files.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kTpp = 15;  // Xvfb reports 96 DPI

using fusen_test::fileOf;
using fusen_test::memo;
using fusen_test::readBytes;
using fusen_test::writeBytes;

// A child process that is always gone when the object is.
class Process {
public:
    Process() = default;
    explicit Process(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    Process(Process&& o) noexcept : pid_(std::exchange(o.pid_, -1)), status_(o.status_) {}
    Process& operator=(Process&& o) noexcept {
        kill();
        pid_ = std::exchange(o.pid_, -1);
        status_ = o.status_;
        return *this;
    }
    ~Process() { kill(); }

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    void signal(int sig) const {
        if (pid_ > 0) ::kill(pid_, sig);
    }
    // The exit status, or nothing when the process still runs after `timeout`.
    std::optional<int> wait(std::chrono::milliseconds timeout) {
        if (pid_ <= 0) return status_;
        const auto end = std::chrono::steady_clock::now() + timeout;
        do {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                status_ = st;
                return status_;
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Output of a short command (xdotool), with the test's DISPLAY.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        std::array<char, 512> buf;
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) out.append(buf.data(), n);
        ::pclose(f);
    }
    return out;
}

struct WindowBox {
    int x, y, width, height;
    std::string id;
    bool operator<(const WindowBox& o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
};

// The program's visible windows (all captioned "ﾌｾﾝﾊﾞﾝ"), with their places in pixels.
std::vector<WindowBox> programWindows() {
    std::vector<WindowBox> boxes;
    std::istringstream ids(run("xdotool search --onlyvisible --name '^ﾌｾﾝﾊﾞﾝ$' 2>/dev/null"));
    std::string id;
    while (ids >> id) {
        std::istringstream geo(run("xdotool getwindowgeometry --shell " + id + " 2>/dev/null"));
        WindowBox b{-1, -1, -1, -1, id};
        std::string line;
        while (std::getline(geo, line)) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const int v = std::atoi(line.c_str() + eq + 1);
            if (key == "X")
                b.x = v;
            else if (key == "Y")
                b.y = v;
            else if (key == "WIDTH")
                b.width = v;
            else if (key == "HEIGHT")
                b.height = v;
        }
        if (b.x >= 0) boxes.push_back(b);
    }
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

std::vector<WindowBox> waitForWindows(std::size_t count, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::vector<WindowBox> boxes;
    do {
        boxes = programWindows();
        if (boxes.size() == count) return boxes;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return boxes;
}

using Places = std::vector<std::pair<int, int>>;

Places placesOf(const std::vector<WindowBox>& boxes) {
    Places places;
    for (const auto& b : boxes) places.emplace_back(b.x, b.y);
    std::sort(places.begin(), places.end());
    return places;
}

// The places of the program's windows once they are `expected` (a loaded machine may take a
// while to deliver the mouse), or the last ones seen.
Places waitForPlaces(const Places& expected, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    Places places;
    do {
        places = placesOf(programWindows());
        if (places == expected) return places;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return places;
}

struct timespec modified(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mtim;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("FUSEN_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "FUSEN_BIN_DIR names the folder of the built program";
        // A copy of its own: the settings file lives beside the program, the FONT library too.
        for (const char* f : {"fusenban", "libFONT.so"})
            fs::copy_file(fs::path(bin) / f, dir_ / f, fs::copy_options::overwrite_existing);
        fs::create_directories(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all);

        startXvfb();
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SESSION_MANAGER");  // no session manager to talk to
        ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    }

    void TearDown() override {
        program_.kill();
        xvfb_.kill();
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);  // out of the folder before it goes
    }

    // Xvfb picks a free display itself and names it on a pipe.
    void startXvfb() {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::vector<std::string> args = {
            "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
            "-dpi", "96"};
        xvfb_ = Process(args);
        ::close(fds[1]);
        ASSERT_TRUE(xvfb_.started()) << "Xvfb is missing (scripts/install-deps.sh installs it)";
        std::string number;
        char c;
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < end && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
    }

    void startProgram() { program_ = Process({(dir_ / "fusenban").string()}); }

    // Ends the program as the system would and waits for it.
    void terminate() {
        program_.signal(SIGTERM);
        const auto status = program_.wait(10s);
        ASSERT_TRUE(status.has_value()) << "the program did not end on SIGTERM";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    }

    fusen_test::TempDir dir_{"fusen-e2e"};  // first in, last out: removed after the processes are gone
    std::string display_;
    Process xvfb_;
    Process program_;
};

TEST_F(EndToEnd, WindowsDragSaveAndRestart) {
    const auto yellow = 0xA0FFFFu, green = 0xA0FFA0u, pink = 0xC8C8FFu;
    const std::vector<core::MemoRecord> memos = {memo(1500, 1500, "買い物\r\n牛乳", yellow),
                                                 memo(6000, 3000, "会議 10時", green),
                                                 memo(3000, 6000, "固定メモ", pink, '1')};
    const std::string data = fileOf(memos);
    writeBytes(dir_ / "FUSENBAN.DAT", data);
    const std::string ini = sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\nControl={yyyy/m/d hh:nn:ss}\r\n");
    writeBytes(dir_ / "FUSENBAN.INI", ini);

    // The bar and three memos, at the stored twips.
    startProgram();
    const auto windows = waitForWindows(4, 20s);
    ASSERT_EQ(placesOf(windows), (Places{{100, 100}, {200, 400}, {300, 20}, {400, 200}}));
    for (const auto& w : windows) EXPECT_GT(w.width, 10);

    // A second copy ends at once, silently, and changes nothing.
    {
        Process second({(dir_ / "fusenban").string()});
        const auto status = second.wait(5s);
        ASSERT_TRUE(status.has_value()) << "a second instance kept running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        EXPECT_EQ(programWindows().size(), 4u);
        EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), data);
        EXPECT_EQ(readBytes(dir_ / "FUSENBAN.INI"), ini);
    }

    // Drag the first memo by (90, 40) pixels with real mouse events; the fixed one does not move.
    run("xdotool mousemove 110 110 sleep 0.2 mousedown 1 sleep 0.2 mousemove 140 125 sleep 0.1 "
        "mousemove 170 135 sleep 0.1 mousemove 200 150 sleep 0.3 mouseup 1 sleep 0.2");
    run("xdotool mousemove 210 410 sleep 0.2 mousedown 1 sleep 0.2 mousemove 300 450 sleep 0.3 mouseup 1 "
        "sleep 0.2");
    const Places moved = {{190, 140}, {200, 400}, {300, 20}, {400, 200}};
    EXPECT_EQ(waitForPlaces(moved, 10s), moved);
    std::this_thread::sleep_for(500ms);                 // the release follows the last move
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), data);  // saved only at the end ("Save" is off)

    terminate();
    std::vector<core::MemoRecord> saved = memos;
    saved[0].Left = 190 * kTpp;
    saved[0].Top = 140 * kTpp;
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(saved));
    EXPECT_FALSE(fs::exists(dir_ / "~FUSENBA.TMP"));
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.INI"), ini);  // a memo's drag is no setting

    // After a restart the memo is where it was left; ending without a change writes nothing.
    const auto before = modified(dir_ / "FUSENBAN.DAT");
    std::this_thread::sleep_for(20ms);
    startProgram();
    EXPECT_EQ(placesOf(waitForWindows(4, 20s)), moved);
    terminate();
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(saved));
    EXPECT_TRUE(sameTime(modified(dir_ / "FUSENBAN.DAT"), before)) << "the data file was written again";
    EXPECT_FALSE(fs::exists(dir_ / "~FUSENBA.TMP"));
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.INI"), ini);
}

}  // namespace

namespace {

TEST_F(EndToEnd, ExitChosenFromTheBarMenuByItsAccessKeySavesTheMovedMemo) {
    const std::vector<core::MemoRecord> memos = {memo(3000, 3000, "移動するメモ", 0xA0FFFFu)};
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf(memos));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    ASSERT_EQ(placesOf(waitForWindows(2, 20s)), (Places{{200, 200}, {300, 20}}));

    run("xdotool mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 240 230 sleep 0.1 "
        "mousemove 260 250 sleep 0.3 mouseup 1 sleep 0.3");
    const Places moved = {{250, 240}, {300, 20}};
    ASSERT_EQ(waitForPlaces(moved, 10s), moved);

    // The memo stays out of the task bar without being transient for the program (a window
    // manager would keep a transient window above the bar); the bar is in the task bar.
    for (const auto& w : programWindows()) {
        const std::string props = run("xprop -id " + w.id + " WM_TRANSIENT_FOR _NET_WM_STATE 2>/dev/null");
        const bool isBar = w.x == 300 && w.y == 20;
        EXPECT_EQ(props.find("_NET_WM_STATE_SKIP_TASKBAR") != std::string::npos, !isBar) << props;
        EXPECT_NE(props.find("WM_TRANSIENT_FOR:  not found"), std::string::npos) << props;
    }

    // A real right click on the bar opens its menu; "x" chooses "ﾌｾﾝﾊﾞﾝ の終了".
    run("xdotool mousemove 330 30 sleep 0.2 click 3 sleep 0.8 key x");
    const auto status = program_.wait(10s);
    ASSERT_TRUE(status.has_value()) << "the exit item did not end the program";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;

    std::vector<core::MemoRecord> saved = memos;
    saved[0].Left = 250 * kTpp;
    saved[0].Top = 240 * kTpp;
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(saved));
    EXPECT_FALSE(fs::exists(dir_ / "~FUSENBA.TMP"));
}

}  // namespace

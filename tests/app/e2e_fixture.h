// The real program on a real X server: a private Xvfb (a free display chosen by the server), a copy
// of the program and its FONT library in a folder of the test's own, and the xdotool helpers that
// find the program's windows. Every end-to-end test builds on this fixture.
#pragma once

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
#include <functional>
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

namespace fusen_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline constexpr int kTpp = 15;  // Xvfb reports 96 DPI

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

// Starts a server (Xvfb -displayfd, dbus-daemon --print-address=) that names its display or
// address on a pipe: the pipe's descriptor is appended to argument `fdArg`. The first line it
// writes there, empty when it wrote none.
inline std::string startNaming(Process& process, std::vector<std::string> args, std::size_t fdArg) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    args[fdArg] += std::to_string(fds[1]);
    process = Process(args);
    ::close(fds[1]);
    std::string line;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(fds[0]);
    return line;
}

// Output of a short command (xdotool), with the test's DISPLAY.
inline std::string run(const std::string& command) {
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        std::array<char, 512> buf;
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) out.append(buf.data(), n);
        ::pclose(f);
    }
    return out;
}

// Whether `ready` holds within `timeout`, asked every 100 ms.
inline bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return ready();
}

// The listening sockets of X display `number` (the file /tmp/.X11-unix/X<number> and its abstract
// twin) are all held by process `pid`. An Xvfb that found the abstract socket still held by a
// server on its way out takes the display all the same; when that server is gone, clients find
// nothing to connect to.
inline bool holdsDisplaySockets(pid_t pid, const std::string& number) {
    std::set<std::string> mine;
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string link = fs::read_symlink(fd.path(), ec).string();
        if (link.rfind("socket:[", 0) == 0) mine.insert(link.substr(8, link.size() - 9));
    }
    const std::string file = "/tmp/.X11-unix/X" + number;
    std::FILE* table = std::fopen("/proc/net/unix", "r");
    if (!table) return true;  // nothing to tell by: the server is taken as it is
    char line[512];
    std::fgets(line, sizeof line, table);  // the heading
    bool ownFile = false, ownAbstract = false, other = false;
    while (std::fgets(line, sizeof line, table)) {
        std::istringstream fields(line);
        std::string slot, refs, protocol, flags, type, state, inode, path;
        if (!(fields >> slot >> refs >> protocol >> flags >> type >> state >> inode >> path)) continue;
        if (path != file && path != "@" + file) continue;
        if (!mine.count(inode)) {
            other = other || flags == "00010000";  // another process listens there
            continue;
        }
        (path == file ? ownFile : ownAbstract) = true;
    }
    std::fclose(table);
    return ownFile && ownAbstract && !other;
}

// An X server of the test's own. Xvfb picks a free display itself and names it on a pipe. With many servers starting
// and ending at once a named display has been found unreachable (openbox, the program could not open it): a server that
// does not hold all the display's sockets, or cannot be reached, is replaced by another.
inline void launchXvfb(Process& server, std::string& display) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                         "-nolisten", "tcp", "-dpi", "96",
                                         // Not reset when its last client leaves: the check below and each program a
                                         // test ends leave it without clients just before the next one connects.
                                         "-noreset"};
        server = Process(args);
        ::close(fds[1]);
        ASSERT_TRUE(server.started()) << "Xvfb is missing (scripts/install-deps.sh installs it)";
        std::string number;
        char c;
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < end && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = ":" + number;
        if (holdsDisplaySockets(server.pid(), number) &&
            run("xprop -display " + display + " -root WM_NAME >/dev/null 2>&1 && echo reached") == "reached\n")
            return;
        server.kill();
    }
    FAIL() << "no X server started that could be reached";
}

struct WindowBox {
    int x, y, width, height;
    std::string id;
    bool operator<(const WindowBox& o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
};

// The visible windows whose caption matches `pattern` (an xdotool regular expression), with their
// places in pixels.
inline std::vector<WindowBox> windowsNamed(const std::string& pattern) {
    std::vector<WindowBox> boxes;
    std::istringstream ids(run("xdotool search --onlyvisible --name '" + pattern + "' 2>/dev/null"));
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

// The program's visible windows (all captioned "ﾌｾﾝﾊﾞﾝ"), with their places in pixels.
inline std::vector<WindowBox> programWindows() { return windowsNamed("^ﾌｾﾝﾊﾞﾝ$"); }

inline std::vector<WindowBox> waitForWindows(std::size_t count, std::chrono::milliseconds timeout) {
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

inline Places placesOf(const std::vector<WindowBox>& boxes) {
    Places places;
    for (const auto& b : boxes) places.emplace_back(b.x, b.y);
    std::sort(places.begin(), places.end());
    return places;
}

// The places of the program's windows once they are `expected` (a loaded machine may take a
// while to deliver the mouse), or the last ones seen.
inline Places waitForPlaces(const Places& expected, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    Places places;
    do {
        places = placesOf(programWindows());
        if (places == expected) return places;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return places;
}

inline struct timespec modified(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mtim;
}

inline bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("FUSEN_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "FUSEN_BIN_DIR names the folder of the built program";
        // A copy of its own: the settings file lives beside the program, the FONT library too.
        for (const char* f : {"fusenban", "libFONT.so"})
            fs::copy_file(fs::path(bin) / f, dir_ / f, fs::copy_options::overwrite_existing);
        // The help beside it, where the program looks for it first.
        if (fs::is_directory(fs::path(bin) / "help"))
            fs::copy(fs::path(bin) / "help", dir_ / "help", fs::copy_options::recursive);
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

    void startXvfb() { launchXvfb(xvfb_, display_); }

    // Another X server of its own (a second session of the same user).
    static void launchXvfb(Process& server, std::string& display) { fusen_test::launchXvfb(server, display); }

    void startProgram() { program_ = Process({(dir_ / "fusenban").string()}); }

    // One memo at pixel (200, 200) and the bar at (300, 20); the program started and the memo
    // dragged with real mouse events to (250, 240). `before` are the records the data file holds,
    // `after` those the program holds once the drag is over.
    struct DraggedMemo {
        std::vector<core::MemoRecord> before, after;
    };
    void startAndDragAMemo(DraggedMemo& memos) {
        memos.before = {memo(3000, 3000, "移動するメモ", 0xA0FFFFu)};
        memos.after = memos.before;
        memos.after[0].Left = 250 * kTpp;
        memos.after[0].Top = 240 * kTpp;
        writeBytes(dir_ / "FUSENBAN.DAT", fileOf(memos.before));
        writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
        startProgram();
        ASSERT_EQ(placesOf(waitForWindows(2, 20s)), (Places{{200, 200}, {300, 20}}));
        run("xdotool mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 240 230 sleep 0.1 "
            "mousemove 260 250 sleep 0.3 mouseup 1 sleep 0.3");
        const Places moved = {{250, 240}, {300, 20}};
        ASSERT_EQ(waitForPlaces(moved, 10s), moved);
    }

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

// openbox, a window manager of the kind the program meets on a desktop (focus, stacking and
// window states come from it), on the test's display; returns once it manages the screen.
inline void startOpenbox(Process& wm) {
    wm = Process({"openbox", "--sm-disable"});
    ASSERT_TRUE(wm.started()) << "openbox is missing (scripts/install-deps.sh installs it)";
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "openbox did not start";
        std::this_thread::sleep_for(100ms);
    }
}

// The real program under openbox.
class EndToEndUnderOpenbox : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        startOpenbox(wm_);
    }
    void TearDown() override {
        program_.kill();
        wm_.kill();
        EndToEnd::TearDown();
    }

    Process wm_;
};

}  // namespace fusen_test

// Starts a program and measures it from outside, cheaply: the time until it has mapped N top-level
// windows (MapNotify events of the root window, no polling of the window tree), its resident memory
// once started, and the CPU time it uses and the times it wakes up while left idle.
//
// map_watch WINDOWS SETTLE_MS IDLE_S -- PROGRAM ARGS...
// Prints one line: map_ms=… rss_kib=… idle_cpu_ms=… idle_s=… idle_wakeups=…
// The program is ended with SIGTERM.
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

double cpuSeconds(pid_t pid) {
    clockid_t clock;
    if (clock_getcpuclockid(pid, &clock) != 0) return -1;
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) return -1;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

long rssKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Wake-ups: every time a thread of the program went to sleep (blocked in poll, a futex, a read) it
// had to be woken again, so the voluntary context switches of all its threads count them.
long wakeUps(pid_t pid) {
    long sum = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) sum += std::strtol(line.c_str() + 24, nullptr, 10);
    }
    return sum;
}

void endChild(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: %s WINDOWS SETTLE_MS IDLE_S -- PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const int wanted = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);
    const int idleS = std::atoi(argv[3]);

    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "map_watch: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, screen->root, XCB_CW_EVENT_MASK, &mask);
    // Make sure the server has the selection before the program can map anything.
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[5], argv + 5);
        std::perror("map_watch: exec");
        _exit(127);
    }
    if (pid < 0) return 2;

    int mapped = 0;
    double mapMs = -1;
    const int fd = xcb_get_file_descriptor(conn);
    while (mapped < wanted) {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed > std::chrono::seconds(30)) break;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 100);
        while (xcb_generic_event_t* ev = xcb_poll_for_event(conn)) {
            if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                if (m->event == screen->root && ++mapped == wanted)
                    mapMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
            free(ev);
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "map_watch: the program ended after %d windows\n", mapped);
            return 1;
        }
    }
    xcb_disconnect(conn);
    if (mapMs < 0) {
        std::fprintf(stderr, "map_watch: only %d of %d windows were mapped\n", mapped, wanted);
        endChild(pid);
        return 1;
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = rssKib(pid);
    const double cpu0 = cpuSeconds(pid);
    const long wake0 = wakeUps(pid);
    std::this_thread::sleep_for(std::chrono::seconds(idleS));
    const double cpu1 = cpuSeconds(pid);
    const long wake1 = wakeUps(pid);
    endChild(pid);
    std::printf("map_ms=%.1f rss_kib=%ld idle_cpu_ms=%.2f idle_s=%d idle_wakeups=%ld\n", mapMs, rss,
                (cpu1 - cpu0) * 1000.0, idleS, wake1 - wake0);
    return 0;
}

// Two machines that keep their data folders in step through Syncthing, played on this one: two
// Syncthing instances talking over loopback only, two X servers, two programs, each on its own
// synchronised folder. A memo written on one appears on the other, a memo moved there moves here,
// and changes made on both while they cannot reach each other are all still there afterwards.
#include <chrono>
#include <cstdio>
#include <map>

#include "core/data_file.h"
#include "core/record_codec.h"
#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;
using Clock = std::chrono::steady_clock;

constexpr int kEditorAreaPx = 4980 / kTpp;  // the editor's area below its menu bar

// The records of a data file (or conflict copy), by text.
std::map<std::string, core::MemoRecord> recordsOf(const fs::path& file) {
    std::map<std::string, core::MemoRecord> out;
    const std::string bytes = readBytes(file);
    for (std::size_t at = 0; at + core::kRecordBytes <= bytes.size(); at += core::kRecordBytes) {
        core::MemoRecord r =
            core::DecodeRecord(std::span<const char, core::kRecordBytes>(bytes.data() + at, core::kRecordBytes));
        std::string text(r.textField());
        text.erase(text.find_last_not_of(' ') + 1);
        out[text] = r;
    }
    return out;
}

std::vector<fs::path> conflictCopies(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("FUSENBAN.sync-conflict-")) out.push_back(e.path());
    return out;
}

// One of the two machines: its X server, its Syncthing and its program.
struct Machine {
    std::string name;
    fs::path home, data, program;
    std::string display;
    Process xvfb, syncthing, fusenban;

    void start(const fs::path& bin) {
        program = home / "program";
        fs::create_directories(program);
        for (const char* f : {"fusenban", "libFONT.so"})
            fs::copy_file(bin / f, program / f, fs::copy_options::overwrite_existing);
        // Saved at every change, so that what the user does goes to the other machine at once.
        writeBytes(program / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n[Default]\r\nSave=-1\r\n"));
        launchXvfb(xvfb, display);
    }
    void startSyncthing() {
        // One process, without the monitor that would run Syncthing as its child: ending the
        // process ends Syncthing, and nothing of it outlives the test.
        ::setenv("STMONITORED", "yes", 1);
        syncthing = Process({"syncthing", "serve", "--home=" + (home / "syncthing").string(), "--no-browser",
                             "--no-restart", "--no-upgrade", "--logfile=" + (home / "syncthing.log").string()});
    }
    void startProgram() {
        ::setenv("DISPLAY", display.c_str(), 1);
        ASSERT_EQ(::chdir(data.c_str()), 0);  // a portable copy keeps its memos where it starts
        fusenban = Process({(program / "fusenban").string()});
    }
    // What the program shows, read on this machine's display.
    std::vector<WindowBox> windows() {
        ::setenv("DISPLAY", display.c_str(), 1);
        return programWindows();
    }
    void xdotool(const std::string& args) {
        ::setenv("DISPLAY", display.c_str(), 1);
        run("xdotool " + args);
    }
};

class SyncthingEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("FUSEN_BIN_DIR");
        const char* source = std::getenv("FUSEN_SOURCE_DIR");
        ASSERT_TRUE(bin && source);
        ASSERT_EQ(run("command -v syncthing >/dev/null && echo yes"), "yes\n")
            << "syncthing is missing (scripts/install-deps.sh installs it)";
        pair_ = std::string(source) + "/tests/app/syncthing_pair.py";
        ASSERT_EQ(std::system(("python3 " + pair_ + " setup " + dir_.path().string()).c_str()), 0);
        fs::create_directories(dir_ / "run");
        ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SESSION_MANAGER");
        for (Machine* m : {&a_, &b_}) {
            m->home = dir_ / m->name;
            m->data = m->home / "data";
            m->start(bin);
        }
    }
    // Syncthing on both machines, once their folders hold what they start from: a file written
    // while Syncthing runs but before it scanned it is not replaced for a minute.
    void startSyncing() {
        a_.startSyncthing();
        b_.startSyncthing();
        ASSERT_EQ(pair("wait 60"), 0) << "the two Syncthing instances did not connect";
    }
    void TearDown() override {
        for (Machine* m : {&a_, &b_}) {
            m->fusenban.kill();
            m->syncthing.kill();
            m->xvfb.kill();
        }
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
    }
    int pair(const std::string& args) {
        return std::system(("python3 " + pair_ + " " + args.substr(0, args.find(' ')) + " " + dir_.path().string() +
                            (args.find(' ') == std::string::npos ? "" : args.substr(args.find(' '))))
                               .c_str());
    }
    // Waits until `test` holds; how long it took, or nothing after `timeout`.
    static std::optional<std::chrono::milliseconds> until(std::chrono::milliseconds timeout,
                                                          const std::function<bool()>& test) {
        const auto start = Clock::now();
        do {
            if (test()) return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            std::this_thread::sleep_for(100ms);
        } while (Clock::now() - start < timeout);
        return std::nullopt;
    }

    TempDir dir_{"fusen-syncthing"};
    std::string pair_;
    Machine a_{"A"}, b_{"B"};
};

TEST_F(SyncthingEndToEnd, MemosFollowTheUserBetweenTwoMachinesAndNothingIsLost) {
    // Both machines start from the same memo, as after a first synchronisation.
    const std::string first = fileOf({memo(3000, 3000, "shared")});
    writeBytes(a_.data / "FUSENBAN.DAT", first);
    writeBytes(b_.data / "FUSENBAN.DAT", first);
    startSyncing();
    ASSERT_EQ(pair("idle 60"), 0);
    a_.startProgram();
    b_.startProgram();
    ASSERT_TRUE(until(20s, [&] { return a_.windows().size() == 2 && b_.windows().size() == 2; }));
    int changes = 0, seen = 0;

    // 1. A memo written on A appears on B: the bar's new-memo button, a text, OK.
    a_.xdotool("mousemove 310 30 sleep 0.2 click 1");
    std::optional<WindowBox> editor;
    ASSERT_TRUE(until(10s, [&] {
        ::setenv("DISPLAY", a_.display.c_str(), 1);
        for (const WindowBox& b : windowsNamed("^編集$"))
            if (b.height > kEditorAreaPx) editor = b;
        return editor.has_value();
    })) << "the new-memo button opened no editor";
    std::this_thread::sleep_for(300ms);
    a_.xdotool("type --delay 40 'written on A'");
    const int menuBar = editor->height - kEditorAreaPx;  // OK: 4320, 3360 twips below the menu bar
    a_.xdotool("mousemove " + std::to_string(editor->x + (4320 + 660) / kTpp) + " " +
               std::to_string(editor->y + menuBar + (3360 + 240) / kTpp) + " click 1");
    ++changes;
    auto took = until(30s, [&] {
        return b_.windows().size() == 3 && recordsOf(b_.data / "FUSENBAN.DAT").count("written on A") == 1;
    });
    ASSERT_TRUE(took) << "the memo written on A did not appear on B";
    ++seen;
    std::printf("written on A, shown on B after %lld ms\n", static_cast<long long>(took->count()));
    ASSERT_EQ(pair("idle 60"), 0);

    // 2. A memo moved on A moves on B.
    a_.xdotool(
        "mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 240 230 sleep 0.1 mousemove 260 250 "
        "sleep 0.3 mouseup 1");
    ++changes;
    const Places movedOnA = {{250, 240}, {300, 20}, placesOf(b_.windows()).back()};
    took = until(30s, [&] { return placesOf(b_.windows()) == movedOnA; });
    ASSERT_TRUE(took) << "the memo moved on A did not move on B";
    ++seen;
    std::printf("moved on A, moved on B after %lld ms\n", static_cast<long long>(took->count()));

    // 3. Moved back on B: it moves back on A.
    b_.xdotool(
        "mousemove 260 250 sleep 0.2 mousedown 1 sleep 0.2 mousemove 230 230 sleep 0.1 mousemove 210 210 "
        "sleep 0.3 mouseup 1");
    ++changes;
    const Places movedOnB = {{200, 200}, {300, 20}, placesOf(a_.windows()).back()};
    took = until(30s, [&] { return placesOf(a_.windows()) == movedOnB; });
    ASSERT_TRUE(took) << "the memo moved on B did not move on A";
    ++seen;
    std::printf("moved on B, moved on A after %lld ms\n", static_cast<long long>(took->count()));
    ASSERT_EQ(pair("idle 60"), 0);

    // 4. Apart (B's Syncthing stopped, as on a laptop taken away): each machine changes the memo
    // its own way; then B's Syncthing starts again, scans its folder and meets A's.
    b_.syncthing.kill();
    a_.xdotool(
        "mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 300 300 sleep 0.1 mousemove 400 400 "
        "sleep 0.3 mouseup 1");
    b_.xdotool(
        "mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 150 250 sleep 0.1 mousemove 100 300 "
        "sleep 0.3 mouseup 1");
    changes += 2;
    ASSERT_TRUE(until(10s, [&] { return recordsOf(a_.data / "FUSENBAN.DAT")["shared"].Left == 390 * kTpp; }));
    ASSERT_TRUE(until(10s, [&] { return recordsOf(b_.data / "FUSENBAN.DAT")["shared"].Left == 90 * kTpp; }));
    b_.startSyncthing();
    ASSERT_EQ(pair("wait 60"), 0) << "the two Syncthing instances did not connect again";

    // Both places survive: one in FUSENBAN.DAT, the other in Syncthing's conflict copy, on both
    // machines; and each user is told of the copy.
    took = until(60s, [&] {
        return conflictCopies(a_.data).size() == 1 && conflictCopies(b_.data).size() == 1 &&
               readBytes(a_.data / "FUSENBAN.DAT") == readBytes(b_.data / "FUSENBAN.DAT");
    });
    if (!took) {
        for (Machine* m : {&a_, &b_}) {
            std::printf("%s:\n", m->name.c_str());
            for (const auto& e : fs::directory_iterator(m->data))
                std::printf("  %s %zu\n", e.path().filename().c_str(),
                            static_cast<std::size_t>(fs::is_regular_file(e) ? fs::file_size(e) : 0));
            std::printf(
                "%s\n",
                run("grep -v 'should not run' " + (m->home / "syncthing.log").string() + " | tail -25").c_str());
        }
    }
    ASSERT_TRUE(took) << "the two machines did not come back in step";
    std::printf("changed on both while apart: in step again %lld ms after they met\n",
                static_cast<long long>(took->count()));
    std::set<int> lefts;
    for (const fs::path& f : {a_.data / "FUSENBAN.DAT", conflictCopies(a_.data)[0]})
        lefts.insert(recordsOf(f)["shared"].Left);
    EXPECT_EQ(lefts, (std::set<int>{390 * kTpp, 90 * kTpp})) << "a change made while apart was lost";
    if (lefts.size() == 2) seen += 2;
    for (Machine* m : {&a_, &b_})
        EXPECT_TRUE(until(10s, [&] { return m->windows().size() == 4; })) << m->name << " was not told of the copy";
    std::printf("changes made: %d, seen on the other side or kept: %d, conflicts: 1, lost: %d\n", changes, seen,
                changes - seen);
    EXPECT_EQ(seen, changes);
}

}  // namespace

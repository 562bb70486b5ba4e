// What the tests of the data file, the recovery check and the deletion log share: a Program
// whose message boxes and end are observed, and a way to run a piece of the program in a child
// process (for limits that must not touch the test process, and for killing it). Their folders
// and whole-file reads and writes come from tests/support.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/program.h"
#include "core/recovery.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/temp_dir.h"

namespace fusen_test {

namespace fs = std::filesystem;

// A Program on its own folder, on the program's example day.
struct TestProgram : FixedProgram {
    explicit TestProgram(const fs::path& dir) : FixedProgram(dir, kExampleDay) {}
};

// Runs `action` and tells whether it ended the program, and with which code.
inline std::optional<int> EndCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const fusen_test::ProgramEnded& e) {
        return e.code;
    }
    return std::nullopt;
}

// What a piece of the program did in a child process.
struct ChildOutcome {
    bool completed = false;      // the child got to the end of its report
    std::optional<int> endCode;  // the program ended, with this code
    std::vector<fusen_test::ShownMessage> shown;
    std::string failure;  // set when the child could not run the piece at all
};

namespace detail {
inline void writeAll(int fd, const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}
inline std::string field(const std::string& s) { return std::to_string(s.size()) + ":" + s; }
inline bool takeField(const std::string& in, std::size_t& at, std::string& out) {
    const std::size_t colon = in.find(':', at);
    if (colon == std::string::npos) return false;
    const std::size_t len = std::stoul(in.substr(at, colon - at));
    if (colon + 1 + len > in.size()) return false;
    out = in.substr(colon + 1, len);
    at = colon + 1 + len;
    return true;
}
}  // namespace detail

// Forks; the child runs `setup` (limits, dropping privileges; a non-empty result is a failure
// to report), then `action` on a fresh TestProgram for `dir`, and reports through a pipe. The
// child leaves with _exit so that nothing of the test process runs twice.
inline ChildOutcome RunInChild(const fs::path& dir, const std::function<std::string()>& setup,
                               const std::function<void(core::Program&)>& action) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {false, std::nullopt, {}, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid < 0) return {false, std::nullopt, {}, "fork failed"};
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string report;
        std::string why = setup();
        if (!why.empty()) {
            report = "F" + detail::field(why);
        } else {
            TestProgram t(dir);
            std::optional<int> code;
            try {
                code = EndCodeOf([&] { action(t.program); });
            } catch (const std::exception& e) {
                report = "F" + detail::field(std::string("exception: ") + e.what());
            }
            if (report.empty()) {
                report = code ? "E" + detail::field(std::to_string(*code)) : "R";
                for (const auto& m : t.messages.shown())
                    report += detail::field(m.caption) + detail::field(m.text) +
                              detail::field(std::to_string(static_cast<int>(m.icon))) +
                              detail::field(std::to_string(static_cast<int>(m.buttons)));
                report += ".";
            }
        }
        detail::writeAll(pipeFds[1], report);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string in;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        in.append(buf, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);

    ChildOutcome out;
    std::size_t at = 1;
    std::string v;
    if (in.empty()) {
        out.failure = "the child reported nothing (status " + std::to_string(status) + ")";
    } else if (in[0] == 'F') {
        detail::takeField(in, at, out.failure);
    } else {
        if (in[0] == 'E' && detail::takeField(in, at, v)) out.endCode = std::stoi(v);
        while (at < in.size() && in[at] != '.') {
            fusen_test::ShownMessage m{};
            std::string icon, buttons;
            if (!detail::takeField(in, at, m.caption) || !detail::takeField(in, at, m.text) ||
                !detail::takeField(in, at, icon) || !detail::takeField(in, at, buttons))
                break;
            m.icon = static_cast<core::MsgIcon>(std::stoi(icon));
            m.buttons = static_cast<core::MsgButtons>(std::stoi(buttons));
            out.shown.push_back(m);
        }
        out.completed = at < in.size() && in[at] == '.';
        if (!out.completed) out.failure = "the child's report was cut off";
    }
    return out;
}

// For the child: gives up the power to write where the folder's permissions forbid it. A test
// process running as root would otherwise write into a read-only folder all the same.
inline std::string BecomeUnprivileged() {
    if (::geteuid() != 0) return {};
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return "cannot switch to an unprivileged user";
    return {};
}

// Expects the file error of `fileName` with the number `errorNumber`: the designed line first,
// then the cause in Japanese words.
inline void ExpectFileError(const fusen_test::ShownMessage& shown, const std::string& fileName, int errorNumber) {
    const std::string text = shown.textUtf8();
    const std::string first = "I/O Error (" + std::to_string(errorNumber) + ") " + fileName + "\r\n";
    EXPECT_TRUE(text.starts_with(first)) << text;
    EXPECT_GT(text.size(), first.size() + 10) << "no cause after the first line: " << text;
    EXPECT_EQ(shown.captionUtf8(), "ﾌｾﾝﾊﾞﾝ");
    EXPECT_EQ(shown.icon, core::MsgIcon::Stop);
}

// The start-up path of the program as far as the memos go: recovery check (answered `answer`
// when asked), table cleared, data file read.
struct StartUpResult {
    std::optional<int> endCode;
    std::vector<fusen_test::ShownMessage> shown;
    core::MemoTable memos;
};

inline StartUpResult StartUp(const fs::path& dir, core::MsgAnswer answer = core::MsgAnswer::Yes) {
    TestProgram t(dir);
    t.messages.answerNext(answer);
    StartUpResult r;
    r.endCode = EndCodeOf([&] {
        core::RecoveryCheck(t.program);
        core::ClearRecords(t.program.memos, 0, 29);
        core::DataFile(t.program, core::DataFileMode::Get);
    });
    r.shown = t.messages.shown();
    r.memos = t.program.memos;
    return r;
}

}  // namespace fusen_test

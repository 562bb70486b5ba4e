/*
 * Checks core::WriteDeletionLog by comparing the bytes of FUSENBAN.LOG in a fresh temporary
 * directory with entries spelled out in Shift-JIS. The success tests call it directly under a
 * fixed clock. The failure test first prepares a log that cannot be written, then makes the call
 * in a child process, whose messages and end code come back in a ChildOutcome. The parent then
 * reads what the log holds.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include "core/deletion_log.h"
#include "data_dir_support.h"

namespace {

using namespace std::string_literals;
using fusen_test::ChildOutcome;
using fusen_test::EndCodeOf;
using fusen_test::readBytes;
using fusen_test::RunInChild;
using fusen_test::TempDir;
using fusen_test::TestProgram;
using fusen_test::writeBytes;
namespace fs = std::filesystem;

// "*** 削除日付：" in Shift-JIS.
const std::string kHead = "*** \x8D\xED\x8F\x9C\x93\xFA\x95\x74\x81\x46";

TEST(DeletionLog, AppendsOneEntryPerMemoInShiftJisWithAnEmptyLineAfterEach) {
    TempDir dir;
    TestProgram t(dir.path());
    t.clock.set(1995, 5, 3, 15, 7);
    EXPECT_TRUE(core::WriteDeletionLog(t.program, "\x94\x83\x82\xA2\x95\xA8"));  // 買い物
    ASSERT_TRUE(fs::is_regular_file(dir / "FUSENBAN.LOG")) << "created when missing";
    EXPECT_EQ(fs::status(dir / "FUSENBAN.LOG").permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none)
        << "the texts of deleted memos are the owner's alone";

    // The hour is written without padding and the minute with two digits, so 9 and 5 give "9:05".
    t.clock.set(1995, 5, 4, 9, 5);
    EXPECT_TRUE(
        core::WriteDeletionLog(t.program, "\x88\xEA\x8D\x73\x96\xDA\r\n\x93\xF1\x8D\x73\x96\xDA"));  // two lines
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_EQ(readBytes(dir / "FUSENBAN.LOG"), kHead +
                                                   "H7/5/3 WED 15:07 ***\r\n"
                                                   "\x94\x83\x82\xA2\x95\xA8\r\n\r\n" +
                                                   kHead +
                                                   "H7/5/4 THU 9:05 ***\r\n"
                                                   "\x88\xEA\x8D\x73\x96\xDA\r\n\x93\xF1\x8D\x73\x96\xDA\r\n\r\n");
}

TEST(DeletionLog, KeepsWhatTheLogAlreadyHolds) {
    TempDir dir;
    const std::string earlier = kHead + "H7/1/1 SUN 0:00 ***\r\nold\r\n\r\n";
    writeBytes(dir / "FUSENBAN.LOG", earlier);
    TestProgram t(dir.path());
    // An empty text still makes a whole entry: the heading line, then the two line ends that
    // follow every text. The clock is not set here, so the expected heading relies on TestProgram
    // starting at 1995/5/3 15:07.
    EXPECT_TRUE(core::WriteDeletionLog(t.program, ""));
    EXPECT_EQ(readBytes(dir / "FUSENBAN.LOG"), earlier + kHead + "H7/5/3 WED 15:07 ***\r\n\r\n\r\n");
}

// Runs in the child, as a lowered hard limit cannot be raised again without privilege. SIGXFSZ has
// to be ignored, or it would end the process before write could return EFBIG. With 30 bytes
// already in the log, the limit of 40 leaves room for 10, fewer than the 14 of kHead, so the entry
// breaks off inside its heading.
std::string lowerFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{40, 40};
    return ::setrlimit(RLIMIT_FSIZE, &lim) == 0 ? "" : "setrlimit(RLIMIT_FSIZE) failed";
}

struct LogFailure {
    const char* name;
    std::function<void(const TempDir&)> prepare;
    std::function<std::string()> childLimits;
    int errorNumber;
    std::optional<std::string> logAfter;  // the log's bytes afterwards, when it is a file
};

// The error is reported and the call says so, so that the memo is kept; the log holds what it
// held before, never half an entry.
TEST(DeletionLog, ALogThatCannotBeWrittenShowsTheFileErrorAndIsLeftAsItWas) {
    const std::string before(30, 'x');
    // Root passes over permission bits, hence BecomeUnprivileged for the read-only log. ENXIO is
    // what a non-blocking open for writing gives on a FIFO without a reader; a blocking open would
    // wait for ever.
    const LogFailure cases[] = {
        {"the log is a directory", [](const TempDir& d) { fs::create_directory(d / "FUSENBAN.LOG"); },
         [] { return std::string(); }, EISDIR, std::nullopt},
        {"the disk fills up half-way through the entry",
         [&](const TempDir& d) { writeBytes(d / "FUSENBAN.LOG", before); }, lowerFileSizeLimit, EFBIG, before},
        {"the log is read-only",
         [&](const TempDir& d) {
             writeBytes(d / "FUSENBAN.LOG", before);
             fs::permissions(d / "FUSENBAN.LOG",
                             fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         fusen_test::BecomeUnprivileged, EACCES, before},
        {"a FIFO nobody reads", [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / "FUSENBAN.LOG").c_str(), 0600), 0); },
         [] { return std::string(); }, ENXIO, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir);
        ChildOutcome out = RunInChild(dir.path(), c.childLimits, [](core::Program& p) {
            // A call that returns true adds a second message, so the check for exactly one message
            // also proves that it returned false.
            if (core::WriteDeletionLog(p, "memo")) p.services.messages->show("", "reported success", {}, {});
        });
        ASSERT_EQ(out.failure, "");
        EXPECT_EQ(out.endCode, std::nullopt);
        ASSERT_EQ(out.shown.size(), 1u);
        EXPECT_TRUE(
            out.shown[0].textUtf8().starts_with("I/O Error (" + std::to_string(c.errorNumber) + ") FUSENBAN.LOG"))
            << out.shown[0].textUtf8();
        EXPECT_EQ(out.shown[0].icon, core::MsgIcon::Stop);
        if (c.logAfter) {
            EXPECT_EQ(readBytes(dir / "FUSENBAN.LOG"), *c.logAfter);
        }
    }
}

}  // namespace

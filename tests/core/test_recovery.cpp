/*
 * Runs the check made at program start for a temporary data file left by a save that did not
 * finish. Each test lays out FUSENBAN.DAT and ~FUSENBA.TMP in a fresh folder, queues the answer to
 * the message box, calls RecoveryCheck and then looks at the end code, the messages and the files.
 * The end code tells the outcomes apart: none when the start goes on, 0 when the user declines, 1
 * after a file error. Whenever the data is not restored, the temporary file must still be there
 * afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <functional>
#include <string>

#include "core/recovery.h"
#include "data_dir_support.h"
#include "tests/support/fixed_services.h"

namespace {

using core::MsgAnswer;
using fusen_test::ChildOutcome;
using fusen_test::EndCodeOf;
using fusen_test::ExpectFileError;
using fusen_test::readBytes;
using fusen_test::RunInChild;
using fusen_test::TempDir;
using fusen_test::TestProgram;
using fusen_test::writeBytes;
namespace fs = std::filesystem;

// Two different halves of 256 bytes, so a copy that is cut short or out of order does not compare
// equal. The tests write 300 times N for the incomplete file, which differs in both length and
// content.
const std::string kPrevious = std::string(256, 'P') + std::string(256, 'Q');

// The box says that the save at the last exit was incomplete and asks whether to restore the data
// from the time before. Wording, icon and buttons are all fixed here, so a change to the message
// needs a change here too.
void expectRecoveryQuestion(const fusen_test::ShownMessage& m) {
    EXPECT_EQ(m.captionUtf8(), "データ異常");
    EXPECT_EQ(m.textUtf8(), "前回終了時のデータ保存が不完全です。\r\n前前回のデータを復元しますか？");
    EXPECT_EQ(m.icon, core::MsgIcon::Stop);
    EXPECT_EQ(m.buttons, core::MsgButtons::YesNo);
}

TEST(RecoveryCheck, WithoutTemporaryFileAsksNothingAndChangesNothing) {
    TempDir dir;
    writeBytes(dir / "FUSENBAN.DAT", kPrevious);
    TestProgram t(dir.path());
    // No end code means that the check returned and the start may go on.
    EXPECT_EQ(EndCodeOf([&] { core::RecoveryCheck(t.program); }), std::nullopt);
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), kPrevious);
}

TEST(RecoveryCheck, YesPutsTheTemporaryFileInPlaceOfTheDataFile) {
    // Restoring must work whatever is left of the data file. For "missing" neither line below
    // writes one, so the check must also cope with having nothing to replace.
    for (const char* dataFile : {"half written", "empty", "missing"}) {
        SCOPED_TRACE(dataFile);
        TempDir dir;
        writeBytes(dir / "~FUSENBA.TMP", kPrevious);
        if (std::string(dataFile) == "half written") writeBytes(dir / "FUSENBAN.DAT", std::string(300, 'N'));
        if (std::string(dataFile) == "empty") writeBytes(dir / "FUSENBAN.DAT", "");
        TestProgram t(dir.path());
        // The answer has to be queued before the check runs, since the box is answered from inside
        // it.
        t.messages.answerNext(MsgAnswer::Yes);
        EXPECT_EQ(EndCodeOf([&] { core::RecoveryCheck(t.program); }), std::nullopt);
        ASSERT_EQ(t.messages.shown().size(), 1u);
        expectRecoveryQuestion(t.messages.shown()[0]);
        EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), kPrevious);
        EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
    }
}

TEST(RecoveryCheck, NoEndsTheProgramAndTouchesNoFileSoTheQuestionComesAgain) {
    TempDir dir;
    writeBytes(dir / "~FUSENBA.TMP", kPrevious);
    writeBytes(dir / "FUSENBAN.DAT", std::string(300, 'N'));
    // Both rounds use the same folder with a new program each, so the second start sees what the
    // first one left behind and must ask again.
    for (int start = 0; start < 2; ++start) {
        TestProgram t(dir.path());
        t.messages.answerNext(MsgAnswer::No);
        EXPECT_EQ(EndCodeOf([&] { core::RecoveryCheck(t.program); }), 0);
        ASSERT_EQ(t.messages.shown().size(), 1u);
        expectRecoveryQuestion(t.messages.shown()[0]);
        EXPECT_EQ(readBytes(dir / "~FUSENBA.TMP"), kPrevious);
        EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), std::string(300, 'N'));
        // Still just the two files: no backup or other extra file was made.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
    }
}

TEST(RecoveryCheck, FailingDeleteOrRenameShowsTheFileErrorAndStopsTheStart) {
    const struct {
        const char* what;
        std::function<void(const TempDir&)> prepare;
        std::function<std::string()> inChild;  // what the child does before the check
        int errorNumber;
        // What stands under the data file's name afterwards. In the second case there never was a
        // data file, so only the rename is left to fail.
        fs::file_type dataFileAfter;
    } cases[] = {
        {"the data file cannot be deleted",
         [](const TempDir& d) { fs::create_directories(d / "FUSENBAN.DAT" / "inside"); }, [] { return std::string(); },
         EISDIR, fs::file_type::directory},
        {"the temporary file cannot be renamed in a read-only folder",
         [](const TempDir& d) {
             // Renaming changes the folder's entries, so it is the folder that loses its write
             // permission, not the file. Root is not held back by that, which is why this case
             // gives up its privileges first.
             fs::permissions(d.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         fusen_test::BecomeUnprivileged, EACCES, fs::file_type::not_found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeBytes(dir / "~FUSENBA.TMP", kPrevious);
        c.prepare(dir);
        // Run in a child, because privileges that are given up would be lost to the later tests as
        // well.
        ChildOutcome out = RunInChild(dir.path(), c.inChild, [](core::Program& p) {
            core::RecoveryCheck(p);  // the scripted boxes answer Yes
        });
        ASSERT_EQ(out.failure, "");
        EXPECT_EQ(out.endCode, 1);
        // First the question, then the error that followed the answer Yes.
        ASSERT_EQ(out.shown.size(), 2u);
        expectRecoveryQuestion(out.shown[0]);
        // The error names the data file in both cases, even where the temporary file is the one
        // that could not be renamed.
        ExpectFileError(out.shown[1], "FUSENBAN.DAT", c.errorNumber);
        EXPECT_EQ(readBytes(dir / "~FUSENBA.TMP"), kPrevious);
        EXPECT_EQ(fs::symlink_status(dir / "FUSENBAN.DAT").type(), c.dataFileAfter);
    }
}

// Anything by that name that is no file of data (a folder, a pipe, a link that leads nowhere) is
// reported before any question: restored, it would replace the memos with something no save wrote,
// and every later start would fail on it.
TEST(RecoveryCheck, ATemporaryFileThatIsNoRegularFileIsReportedAndNothingMoves) {
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> make;
        int errorNumber;
    };
    // Each kind has its own error: EISDIR for a folder, empty or not, EINVAL for a pipe and ENOENT
    // for a link without a target.
    const Case cases[] = {
        {"a folder", [](const TempDir& d) { fs::create_directories(d / "~FUSENBA.TMP" / "inside"); }, EISDIR},
        {"an empty folder", [](const TempDir& d) { fs::create_directory(d / "~FUSENBA.TMP"); }, EISDIR},
        {"a named pipe", [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / "~FUSENBA.TMP").c_str(), 0600), 0); }, EINVAL},
        {"a link that leads nowhere", [](const TempDir& d) { fs::create_symlink(d / "gone", d / "~FUSENBA.TMP"); },
         ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeBytes(dir / "FUSENBAN.DAT", kPrevious);
        c.make(dir);
        // Taken without following links, so that the dangling link is seen as a link and can be
        // compared with what is there after the check.
        const auto kind = fs::symlink_status(dir / "~FUSENBA.TMP").type();
        TestProgram t(dir.path());
        // No question is expected, but if one came, this Yes would let the restore go ahead and
        // the checks below would fail.
        t.messages.answerNext(MsgAnswer::Yes);
        EXPECT_EQ(EndCodeOf([&] { core::RecoveryCheck(t.program); }), 1);
        ASSERT_EQ(t.messages.shown().size(), 1u);
        ExpectFileError(t.messages.shown()[0], "FUSENBAN.DAT", c.errorNumber);
        EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), kPrevious);
        EXPECT_EQ(fs::symlink_status(dir / "~FUSENBA.TMP").type(), kind);
    }
}

// A temporary file that is a link to the previous data (left by a save that moved a linked data
// file aside) is restored like the file itself.
TEST(RecoveryCheck, ALinkToTheTemporaryDataIsRestoredAsALink) {
    TempDir dir;
    fs::create_directory(dir / "sync");
    writeBytes(dir / "sync" / "REAL.DAT", kPrevious);
    fs::create_symlink(dir / "sync" / "REAL.DAT", dir / "~FUSENBA.TMP");
    writeBytes(dir / "FUSENBAN.DAT", std::string(300, 'N'));
    TestProgram t(dir.path());
    t.messages.answerNext(MsgAnswer::Yes);
    EXPECT_EQ(EndCodeOf([&] { core::RecoveryCheck(t.program); }), std::nullopt);
    EXPECT_EQ(t.messages.shown().size(), 1u);
    // The rename moves the link itself, not the file it leads to, so the data file is now the link
    // and reading it gives the content of REAL.DAT.
    EXPECT_TRUE(fs::is_symlink(dir / "FUSENBAN.DAT"));
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), kPrevious);
    // This follows links, and the target was just read through the data file, so a false here
    // means that the link under the old name is gone.
    EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
}

}  // namespace

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

#include "core/data_file.h"
#include "core/record_codec.h"
#include "data_dir_support.h"
#include "tests/support/fixed_services.h"
#include "tests/support/memo_files.h"

namespace {

using namespace std::string_literals;
using core::DataFile;
using core::MemoRecord;
using core::MemoTable;
using fusen_test::ChildOutcome;
using fusen_test::EndCodeOf;
using fusen_test::ExpectFileError;
using fusen_test::fileOf;
using fusen_test::readBytes;
using fusen_test::RunInChild;
using fusen_test::StartUp;
using fusen_test::TempDir;
using fusen_test::TestProgram;
using fusen_test::writeBytes;
namespace fs = std::filesystem;

const std::string kBlanks31(31, ' ');

std::string padded(const std::string& text) { return text + std::string(200 - text.size(), ' '); }

MemoRecord memo(int n, const std::string& text) {
    MemoRecord r;
    r.InUse = 1;
    r.FontSize = 12;
    r.Left = 100 * n;
    r.Top = 50 * n;
    r.BackColor = 0x00C0FFFFu;
    r.ForeColor = static_cast<std::uint32_t>(n);
    r.setText(text);
    return r;
}

MemoTable tableOf(int count, const std::string& prefix) {
    MemoTable t;
    for (int i = 0; i < count; ++i) t[static_cast<std::size_t>(i)] = memo(i, prefix + std::to_string(i));
    return t;
}

void save(const fs::path& dir, const MemoTable& table) {
    TestProgram t(dir);
    t.program.memos = table;
    DataFile(t.program, core::DataFileMode::Put);
    ASSERT_TRUE(t.messages.shown().empty());
}

// Free slots in the middle, damaged slots that must not be written, a fixed memo with a
// multi-line text, a text that fills the field and ends in a double-byte character, negative
// positions, colours with every byte set, and the last slot of the table in use.
TEST(DataFileRecords, WritesTheRecordsByteForByteAndReadsThemBack) {
    TempDir dir;
    MemoTable table;
    MemoRecord& a = table[0];
    a.InUse = 1;
    a.FontSize = 12;
    a.Left = 1200;
    a.Top = 3000;
    a.BackColor = 0x8040FFC0u;
    a.ForeColor = 0xFFFFFFFFu;
    a.Reserved.fill('x');  // never written: the file gets blanks
    a.setText("memo");

    MemoRecord& b = table[2];
    b.InUse = 1;
    b.FontSize = 9;
    b.FontBold = -1;
    b.Left = -1500;
    b.Top = -1;
    b.BackColor = 0x00FFFFFFu;
    b.Fixed = '1';
    b.setText("\x88\xEA\x8D\x73\x96\xDA\r\n\x93\xF1\x8D\x73\x96\xDA");  // 一行目 CR LF 二行目

    table[3] = a;
    table[3].InUse = 2;
    table[5] = b;
    table[5].InUse = -1;

    MemoRecord& c = table[4];
    c.InUse = 1;
    c.FontSize = 72;
    c.FontBold = -1;
    c.FontItalic = -1;
    c.Left = INT32_MIN;
    c.Top = 123456789;
    c.BackColor = 0x01020304u;
    c.ForeColor = 0x80808080u;
    c.setText(std::string(198, 'a') + "\x82\xA0");  // ends in あ

    MemoRecord& d = table[29];
    d.InUse = 1;
    d.FontSize = 8;
    d.Left = 0;
    d.Top = 0;

    const std::string expected =
        "\x01\x00"
        "\x0C\x00"
        "\x00\x00"
        "\x00\x00"
        "\xB0\x04\x00\x00"
        "\xB8\x0B\x00\x00"
        "\xC0\xFF\x40\x80"
        "\xFF\xFF\xFF\xFF"s +
        " " + kBlanks31 + padded("memo") +
        "\x01\x00"
        "\x09\x00"
        "\xFF\xFF"
        "\x00\x00"
        "\x24\xFA\xFF\xFF"
        "\xFF\xFF\xFF\xFF"
        "\xFF\xFF\xFF\x00"
        "\x00\x00\x00\x00"s +
        "1" + kBlanks31 + padded("\x88\xEA\x8D\x73\x96\xDA\x0D\x0A\x93\xF1\x8D\x73\x96\xDA") +
        "\x01\x00"
        "\x48\x00"
        "\xFF\xFF"
        "\xFF\xFF"
        "\x00\x00\x00\x80"
        "\x15\xCD\x5B\x07"
        "\x04\x03\x02\x01"
        "\x80\x80\x80\x80"s +
        " " + kBlanks31 + std::string(198, 'a') + "\x82\xA0" +
        "\x01\x00"
        "\x08\x00"
        "\x00\x00"
        "\x00\x00"
        "\x00\x00\x00\x00"
        "\x00\x00\x00\x00"
        "\x00\x00\x00\x00"
        "\x00\x00\x00\x00"s +
        " " + kBlanks31 + std::string(200, ' ');
    ASSERT_EQ(expected.size(), 4u * 256u);

    save(dir.path(), table);
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), expected);
    EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));

    TestProgram t(dir.path());
    core::ClearRecords(t.program.memos, 0, 29);
    DataFile(t.program, core::DataFileMode::Get);
    MemoRecord aRead = a;
    aRead.Reserved.fill(' ');
    EXPECT_EQ(t.program.memo(0), aRead);
    EXPECT_EQ(t.program.memo(1), b);
    EXPECT_EQ(t.program.memo(2), c);
    EXPECT_EQ(t.program.memo(3), d);
    for (int i = 4; i < 30; ++i) EXPECT_EQ(t.program.memo(i), MemoRecord{}) << "slot " << i;
    EXPECT_TRUE(t.messages.shown().empty());
}

struct LoadCase {
    const char* name;
    std::string bytes;
    int wholeRecords;  // records the file holds whole, in use or not
};

TEST(DataFileRead, TakesWholeRecordsUpToThirtyAndIgnoresTheRest) {
    std::vector<MemoRecord> thirtyOne;
    for (int i = 0; i < 31; ++i) thirtyOne.push_back(memo(i, "record " + std::to_string(i)));
    const std::vector<MemoRecord> three(thirtyOne.begin(), thirtyOne.begin() + 3);
    const std::string threeBytes = fileOf(three);
    const LoadCase cases[] = {
        {"empty file", "", 0},
        {"only a short record", threeBytes.substr(0, 100), 0},
        {"three records and a half", threeBytes + threeBytes.substr(0, 128), 3},
        {"three records and one byte short of a fourth", threeBytes + threeBytes.substr(0, 255), 3},
        {"31 records", fileOf(thirtyOne), 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(dir / "FUSENBAN.DAT", c.bytes);
        TestProgram t(dir.path());
        core::ClearRecords(t.program.memos, 0, 29);
        DataFile(t.program, core::DataFileMode::Get);
        EXPECT_TRUE(t.messages.shown().empty());
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(t.program.memo(i), i < c.wholeRecords ? thirtyOne[static_cast<std::size_t>(i)] : MemoRecord{})
                << "slot " << i;
        EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), c.bytes) << "reading changes nothing";

        // The next save writes a clean file of the records in use.
        DataFile(t.program, core::DataFileMode::Put);
        EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"),
                  fileOf(std::vector<MemoRecord>(thirtyOne.begin(), thirtyOne.begin() + c.wholeRecords)));
    }
}

TEST(DataFileRead, LoadsRecordsUncheckedButSavesOnlyThoseInUse) {
    TempDir dir;
    std::vector<MemoRecord> records;
    for (std::int16_t inUse : {0, 1, 2, -1}) {
        MemoRecord r = memo(inUse + 5, "in use " + std::to_string(inUse));
        r.InUse = inUse;
        r.Fixed = 'Z';
        records.push_back(r);
    }
    // Odd bytes in the reserved field come in as they are.
    std::string bytes = fileOf(records);
    bytes[256 + core::record_offset::Reserved] = 'R';
    records[1].Reserved[0] = 'R';
    writeBytes(dir / "FUSENBAN.DAT", bytes);

    TestProgram t(dir.path());
    core::ClearRecords(t.program.memos, 0, 29);
    DataFile(t.program, core::DataFileMode::Get);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.program.memo(i), records[static_cast<std::size_t>(i)]);
    EXPECT_EQ(core::FindFreeSlot(t.program.memos, 29), 0);

    DataFile(t.program, core::DataFileMode::Put);
    MemoRecord written = records[1];
    written.Reserved.fill(' ');
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({written}));
}

TEST(DataFileRead, CreatesAnEmptyDataFileWhenThereIsNone) {
    TempDir dir;
    TestProgram t(dir.path());
    core::ClearRecords(t.program.memos, 0, 29);
    DataFile(t.program, core::DataFileMode::Get);
    EXPECT_TRUE(t.messages.shown().empty());
    ASSERT_TRUE(fs::is_regular_file(dir / "FUSENBAN.DAT"));
    EXPECT_EQ(fs::file_size(dir / "FUSENBAN.DAT"), 0u);
    EXPECT_EQ(t.program.memos, MemoTable{});

    // The first save writes into it.
    t.program.memos = tableOf(2, "first ");
    DataFile(t.program, core::DataFileMode::Put);
    EXPECT_EQ(fs::file_size(dir / "FUSENBAN.DAT"), 512u);
}

TEST(DataFileSave, ReplacesThePreviousFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    save(dir.path(), tableOf(5, "old "));
    MemoTable next = tableOf(3, "new ");
    next[1] = MemoRecord{};  // a memo deleted in the middle
    save(dir.path(), next);
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({next[0], next[2]}));
    EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));

    save(dir.path(), MemoTable{});
    EXPECT_TRUE(fs::is_regular_file(dir / "FUSENBAN.DAT"));
    EXPECT_EQ(fs::file_size(dir / "FUSENBAN.DAT"), 0u);
    EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
}

// With the data file gone there is nothing to move aside; ending the program would lose every
// memo in memory, so the save writes the file.
TEST(DataFileSave, WritesTheMemosWhenTheDataFileHasDisappeared) {
    for (bool strayTemporaryFile : {false, true}) {
        SCOPED_TRACE(strayTemporaryFile ? "with a stray temporary file" : "nothing on disk");
        TempDir dir;
        save(dir.path(), tableOf(2, "old "));
        fs::remove(dir / "FUSENBAN.DAT");
        if (strayTemporaryFile) writeBytes(dir / "~FUSENBA.TMP", fileOf({memo(9, "older")}));
        TestProgram t(dir.path());
        t.program.memos = tableOf(3, "kept ");
        EXPECT_EQ(EndCodeOf([&] { DataFile(t.program, core::DataFileMode::Put); }), std::nullopt);
        EXPECT_TRUE(t.messages.shown().empty());
        EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({memo(0, "kept 0"), memo(1, "kept 1"), memo(2, "kept 2")}));
        // A temporary file left behind would bring back older data at the next start.
        EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
    }
}

TEST(DataFileSave, UnflushedSaveWritesTheSameFile) {
    TempDir dir;
    save(dir.path(), tableOf(1, "old "));
    TestProgram t(dir.path());
    t.program.memos = tableOf(4, "new ");
    DataFile(t.program, core::DataFileMode::Put, core::DiskFlush::Off);
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"),
              fileOf({memo(0, "new 0"), memo(1, "new 1"), memo(2, "new 2"), memo(3, "new 3")}));
    EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
}

// A FIFO or a device in the data file's place is reported like any file that cannot be read; the
// start never waits for a writer that does not come.
TEST(DataFileRead, SomethingThatIsNoRegularFileIsReportedWithoutWaiting) {
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        make(dir / "FUSENBAN.DAT");
        const auto r = StartUp(dir.path());
        EXPECT_EQ(r.endCode, 1);
        ASSERT_EQ(r.shown.size(), 1u);
        EXPECT_TRUE(r.shown[0].textUtf8().starts_with("I/O Error (" + std::to_string(EINVAL) + ") FUSENBAN.DAT"))
            << r.shown[0].textUtf8();
    }
}

TEST(DataFileRead, FailureShowsTheErrorAndEndsTheProgram) {
    {
        SCOPED_TRACE("the data file is a directory: the read fails");
        TempDir dir;
        fs::create_directory(dir / "FUSENBAN.DAT");
        TestProgram t(dir.path());
        EXPECT_EQ(EndCodeOf([&] { DataFile(t.program, core::DataFileMode::Get); }), 1);
        ASSERT_EQ(t.messages.shown().size(), 1u);
        ExpectFileError(t.messages.shown()[0], "FUSENBAN.DAT", EISDIR);
    }
    {
        SCOPED_TRACE("no data file in a read-only folder: the creation fails");
        TempDir dir;
        fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        ChildOutcome out = RunInChild(dir.path(), fusen_test::BecomeUnprivileged,
                                      [](core::Program& p) { DataFile(p, core::DataFileMode::Get); });
        ASSERT_EQ(out.failure, "");
        EXPECT_EQ(out.endCode, 1);
        ASSERT_EQ(out.shown.size(), 1u);
        ExpectFileError(out.shown[0], "FUSENBAN.DAT", EACCES);
        EXPECT_FALSE(fs::exists(dir / "FUSENBAN.DAT"));
    }
}

std::string lowerFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of killing the child
    rlimit lim{1000, 1000};
    return ::setrlimit(RLIMIT_FSIZE, &lim) == 0 ? "" : "setrlimit(RLIMIT_FSIZE) failed";
}

std::string useUpFileDescriptors() {
    // The sanitizers' type checks probe memory through a pipe the first time they meet a type;
    // let them meet the types of the error path while descriptors are still left.
    {
        fusen_test::ScriptedMessageBoxes boxes;
        boxes.show("", "", core::MsgIcon::Stop, core::MsgButtons::Ok);
        fusen_test::ThrowingExit exit;
        EndCodeOf([&] { exit.endNow(1); });
    }
    const int lowestFree = ::open("/dev/null", O_RDONLY);
    if (lowestFree < 0) return "cannot open /dev/null";
    ::close(lowestFree);
    rlimit lim{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
    return ::setrlimit(RLIMIT_NOFILE, &lim) == 0 ? "" : "setrlimit(RLIMIT_NOFILE) failed";
}

struct SaveFailure {
    const char* name;
    std::function<void(const TempDir&)> prepare;
    std::function<std::string()> childLimits;
    int errorNumber;
    bool previousDataMovedAside;  // the failure came after step 1: ~FUSENBA.TMP holds the old data
};

// Each step of the save made to fail in turn. The program must end after the file error with the
// failed call's number, write nothing more, and the next start must find the previous memos whole.
TEST(DataFileSave, FailureAtEachStepEndsTheProgramAndKeepsThePreviousData) {
    const SaveFailure cases[] = {
        {"rename in a read-only folder",
         [](const TempDir& d) {
             fs::permissions(d.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         fusen_test::BecomeUnprivileged, EACCES, false},
        {"rename onto a temporary file that is a directory",
         [](const TempDir& d) { fs::create_directories(d / "~FUSENBA.TMP" / "inside"); }, [] { return std::string(); },
         EISDIR, false},
        {"creating the new file with no descriptor left", [](const TempDir&) {}, useUpFileDescriptors, EMFILE, true},
        {"writing to a full disk", [](const TempDir&) {}, lowerFileSizeLimit, EFBIG, true},
    };
    const MemoTable previous = tableOf(2, "previous ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        save(dir.path(), previous);
        const std::string previousBytes = readBytes(dir / "FUSENBAN.DAT");
        c.prepare(dir);

        ChildOutcome out = RunInChild(dir.path(), c.childLimits, [](core::Program& p) {
            p.memos = tableOf(10, "unsaved ");
            p.shared.dataChanged = 1;
            DataFile(p, core::DataFileMode::Put);
        });
        ASSERT_EQ(out.failure, "");
        EXPECT_EQ(out.endCode, 1);
        ASSERT_EQ(out.shown.size(), 1u);
        ExpectFileError(out.shown[0], "FUSENBAN.DAT", c.errorNumber);

        if (c.previousDataMovedAside) {
            EXPECT_EQ(readBytes(dir / "~FUSENBA.TMP"), previousBytes) << "the save went on after the error";
        } else {
            EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), previousBytes);
        }

        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
        std::error_code ec;
        if (fs::is_directory(dir / "~FUSENBA.TMP")) fs::remove_all(dir / "~FUSENBA.TMP", ec);
        fusen_test::StartUpResult next = StartUp(dir.path());
        EXPECT_EQ(next.endCode, std::nullopt);
        EXPECT_EQ(next.shown.size(), c.previousDataMovedAside ? 1u : 0u) << "the recovery question";
        EXPECT_EQ(next.memos, previous);
    }
}

TEST(DataFileSave, AStrayTemporaryFolderThatCannotBeRemovedIsReported) {
    // The memos are written, but the next start would offer the folder back: that is an error.
    TempDir dir;
    fs::create_directories(dir / "~FUSENBA.TMP" / "inside");
    TestProgram t(dir.path());
    t.program.memos = tableOf(2, "kept ");
    EXPECT_EQ(EndCodeOf([&] { DataFile(t.program, core::DataFileMode::Put); }), 1);
    ASSERT_EQ(t.messages.shown().size(), 1u);
    ExpectFileError(t.messages.shown()[0], "FUSENBAN.DAT", EISDIR);
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({memo(0, "kept 0"), memo(1, "kept 1")}));
}

TEST(DataFileSave, AFolderInTheDataFilesPlaceIsReportedAndNeverMovedAside) {
    // Moved aside, the folder would come back over the memos written next, at the next start.
    TempDir dir;
    fs::create_directories(dir / "FUSENBAN.DAT" / "inside");
    ChildOutcome out = RunInChild(
        dir.path(), [] { return std::string(); },
        [](core::Program& p) {
            p.memos = tableOf(3, "unsaved ");
            DataFile(p, core::DataFileMode::Put);
        });
    ASSERT_EQ(out.failure, "");
    EXPECT_EQ(out.endCode, 1);
    ASSERT_EQ(out.shown.size(), 1u);
    ExpectFileError(out.shown[0], "FUSENBAN.DAT", EISDIR);
    EXPECT_TRUE(fs::is_directory(dir / "FUSENBAN.DAT" / "inside"));
    EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
}

}  // namespace

// A data file kept elsewhere through a symbolic link (a synchronised folder, a dotfile
// repository): the save writes the linked file, and the link stays.
struct LinkCase {
    const char* what;
    bool relative;
};
const LinkCase kLinkCases[] = {{"an absolute link", false}, {"a relative link", true}};

void linkDataFile(const TempDir& dir, bool relative) {
    fs::create_directory(dir / "sync");
    fs::create_symlink(relative ? fs::path("sync/REAL.DAT") : dir / "sync" / "REAL.DAT", dir / "FUSENBAN.DAT");
}

TEST(DataFileSave, SavesThroughALinkAndKeepsIt) {
    for (const auto& c : kLinkCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        linkDataFile(dir, c.relative);
        writeBytes(dir / "sync" / "REAL.DAT", fileOf({memo(1, "old")}));
        save(dir.path(), tableOf(2, "new "));
        EXPECT_TRUE(fs::is_symlink(dir / "FUSENBAN.DAT"));
        EXPECT_EQ(readBytes(dir / "sync" / "REAL.DAT"), fileOf({memo(0, "new 0"), memo(1, "new 1")}));
        EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
        EXPECT_FALSE(fs::exists(dir / "sync" / "~FUSENBA.TMP"));

        // A link whose file is not there yet gets it.
        fs::remove(dir / "sync" / "REAL.DAT");
        save(dir.path(), tableOf(1, "again "));
        EXPECT_TRUE(fs::is_symlink(dir / "FUSENBAN.DAT"));
        EXPECT_EQ(readBytes(dir / "sync" / "REAL.DAT"), fileOf({memo(0, "again 0")}));
    }
}

// The temporary file of a save through a link lies beside the linked file, and so the next start
// finds it there and restores the memos through the link.
TEST(DataFileSave, ASaveCutOffThroughALinkIsRestoredAtTheNextStart) {
    for (const auto& c : kLinkCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        linkDataFile(dir, c.relative);
        const MemoTable previous = tableOf(2, "previous ");
        save(dir.path(), previous);
        const std::string previousBytes = readBytes(dir / "sync" / "REAL.DAT");

        ChildOutcome out = RunInChild(dir.path(), lowerFileSizeLimit, [](core::Program& p) {
            p.memos = tableOf(10, "unsaved ");
            DataFile(p, core::DataFileMode::Put);
        });
        ASSERT_EQ(out.failure, "");
        EXPECT_EQ(out.endCode, 1);
        EXPECT_EQ(readBytes(dir / "sync" / "~FUSENBA.TMP"), previousBytes);
        EXPECT_TRUE(fs::is_symlink(dir / "FUSENBAN.DAT"));

        fusen_test::StartUpResult next = StartUp(dir.path());
        EXPECT_EQ(next.endCode, std::nullopt);
        EXPECT_EQ(next.shown.size(), 1u) << "the recovery question";
        EXPECT_EQ(next.memos, previous);
        EXPECT_TRUE(fs::is_symlink(dir / "FUSENBAN.DAT"));
        EXPECT_EQ(readBytes(dir / "sync" / "REAL.DAT"), previousBytes);
        EXPECT_FALSE(fs::exists(dir / "sync" / "~FUSENBA.TMP"));
    }
}

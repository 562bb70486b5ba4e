#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/file_error.h"
#include "core/record_codec.h"
#include "data_dir_support.h"
#include "sjis/sjis.h"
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

// Fills the text out to the 200 bytes it takes in a record. The text must not be longer: the
// unsigned subtraction would wrap and the string constructor would throw.
std::string padded(const std::string& text) { return text + std::string(200 - text.size(), ' '); }

// A record in use whose position and text colour follow from n, so records mixed up or shifted by
// one slot compare unequal: n = 3 gives Left 300, Top 150 and ForeColor 3.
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

// Fills the first count slots without gaps and leaves the others as default records. The table
// ends at slot 29, so count may be 30 at most.
MemoTable tableOf(int count, const std::string& prefix) {
    MemoTable t;
    for (int i = 0; i < count; ++i) t[static_cast<std::size_t>(i)] = memo(i, prefix + std::to_string(i));
    return t;
}

// Saves through a program object of its own, so nothing carries over in memory between two saves
// and only the folder links them. ASSERT_TRUE leaves just this helper when it fails; the calling
// test goes on.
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

    // Copies of good memos with InUse 2 and -1: only the value 1 gets a record written, so neither
    // copy may appear in the expected bytes.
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

    // One record is 256 bytes: four 16-bit and four 32-bit numbers (24 bytes), the Fixed byte, 31
    // reserved blanks and 200 bytes of text. Numbers are stored low byte first, so 1200 = 0x04B0
    // becomes B0 04 00 00 and -1500 becomes 24 FA FF FF. The s suffix is needed because the
    // literals contain zero bytes, at which a plain C string would end.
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
    // Brings all 30 slots to a known state before the load, so that a slot the file does not fill
    // can be told from one it does.
    core::ClearRecords(t.program.memos, 0, 29);
    DataFile(t.program, core::DataFileMode::Get);
    MemoRecord aRead = a;
    aRead.Reserved.fill(' ');
    // The file holds no slot numbers. Records written from slots 0, 2, 4 and 29 therefore come
    // back in slots 0 to 3, in the same order.
    EXPECT_EQ(t.program.memo(0), aRead);
    EXPECT_EQ(t.program.memo(1), b);
    EXPECT_EQ(t.program.memo(2), c);
    EXPECT_EQ(t.program.memo(3), d);
    for (int i = 4; i < 30; ++i) EXPECT_EQ(t.program.memo(i), MemoRecord{}) << "slot " << i;
    EXPECT_TRUE(t.messages.shown().empty());
}

// The kept copies beside the data file.
std::vector<fs::path> keptCopies(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("FUSENBAN-") && name.ends_with(".DAT")) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

MemoRecord withInUse(MemoRecord r, std::int16_t inUse) {
    r.InUse = inUse;
    return r;
}

struct LoadCase {
    const char* name;
    std::string bytes;
    std::vector<int> shown;  // the slots whose records come in use, in file order
    const char* leftOut;     // a piece of the message, or nullptr for a clean file
};

// The loading rules stay; what they leave out is kept in a copy beside the file, the user is told
// once, and the first save then writes the clean file. A clean file gives neither.
TEST(DataFileRead, AFileThatHoldsMoreThanIsLoadedIsKeptAndTheUserTold) {
    std::vector<MemoRecord> forty;
    for (int i = 0; i < 40; ++i) forty.push_back(memo(i, "record " + std::to_string(i)));
    const auto first = [&](int n) { return std::vector<MemoRecord>(forty.begin(), forty.begin() + n); };
    const std::string three = fileOf(first(3));
    // Five memos with line breaks, after a CR LF to LF conversion.
    std::vector<MemoRecord> multiLine;
    for (int i = 0; i < 5; ++i) multiLine.push_back(memo(i, "line one\r\nline two\r\n" + std::to_string(i)));
    std::string lfOnly = fileOf(multiLine);
    for (std::size_t at; (at = lfOnly.find("\r\n")) != std::string::npos;) lfOnly.erase(at, 1);
    std::string noise(3000, '\0');
    std::uint32_t x = 12345;
    for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    std::vector<MemoRecord> thirtyOdd;
    for (int i = 0; i < 30; ++i) thirtyOdd.push_back(withInUse(forty[static_cast<std::size_t>(i)], 2));

    const LoadCase cases[] = {
        {"empty file", "", {}, nullptr},
        {"records in use and free", fileOf({forty[0], withInUse(forty[1], 0), forty[2]}), {0, 2}, nullptr},
        {"thirty records", fileOf(first(30)), {}, nullptr},
        {"only a short record", three.substr(0, 100), {}, "末尾の 100 バイト"},
        {"three records and one byte short of a fourth", three + three.substr(0, 255), {0, 1, 2}, "末尾の 255 バイト"},
        {"31 records", fileOf(first(31)), {}, "記録 1 件"},
        {"40 records", fileOf(forty), {}, "記録 10 件"},
        {"InUse 2, -1 and 256",
         fileOf({withInUse(forty[0], 2), forty[1], withInUse(forty[2], -1), withInUse(forty[3], 256)}),
         {1},
         "読めない記録 3 件"},
        {"CR LF turned into LF", lfOnly, {}, "バイト"},
        {"random bytes", noise, {}, "バイト"},
        {"thirty records none of them in use", fileOf(thirtyOdd), {}, "読めない記録 30 件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(dir / "FUSENBAN.DAT", c.bytes);
        TestProgram t(dir.path());
        core::ClearRecords(t.program.memos, 0, 29);
        DataFile(t.program, core::DataFileMode::Get);
        EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), c.bytes) << "reading changes nothing";

        const std::vector<fs::path> kept = keptCopies(dir.path());
        if (!c.leftOut) {
            EXPECT_TRUE(t.messages.shown().empty());
            EXPECT_TRUE(kept.empty());
        } else {
            ASSERT_EQ(t.messages.shown().size(), 1u);
            const auto& m = t.messages.shown()[0];
            EXPECT_EQ(m.captionUtf8(), "ﾌｾﾝﾊﾞﾝ");
            EXPECT_EQ(m.icon, core::MsgIcon::Exclamation);
            EXPECT_NE(m.textUtf8().find(c.leftOut), std::string::npos) << m.textUtf8();
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_NE(m.textUtf8().find(kept[0].string()), std::string::npos) << "where the copy is: " << m.textUtf8();
            EXPECT_EQ(readBytes(kept[0]), c.bytes);
        }
        // Every slot the desktop does not show is free for a new memo ("新規" is never stuck).
        for (int i = 0; i < 30; ++i)
            if (!t.program.memo(i).inUse()) {
                EXPECT_EQ(t.program.memo(i).InUse, 0) << "slot " << i;
            }

        // The first save writes the records shown; the copy stays as it was, and the next start is
        // clean.
        t.program.shared.dataChanged = 1;
        EXPECT_TRUE(DataFile(t.program, core::DataFileMode::Put));
        std::vector<MemoRecord> written;
        for (const MemoRecord& r : t.program.memos)
            if (r.inUse()) written.push_back(r);
        if (!c.shown.empty()) {
            std::vector<MemoRecord> expected;
            for (int slot : c.shown) expected.push_back(t.program.memo(slot));
            EXPECT_EQ(written, expected);
        }
        EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf(written));
        if (c.leftOut) {
            EXPECT_EQ(readBytes(kept[0]), c.bytes);
        }
        TestProgram again(dir.path());
        core::ClearRecords(again.program.memos, 0, 29);
        DataFile(again.program, core::DataFileMode::Get);
        EXPECT_TRUE(again.messages.shown().empty());
        EXPECT_EQ(keptCopies(dir.path()).size(), kept.size());
    }
}

TEST(DataFileRead, AKeptCopyIsNeverOverwrittenByALaterOne) {
    // Two damaged starts within the same second.
    TempDir dir;
    const std::string firstBytes = fileOf({memo(1, "a")}) + "x";
    const std::string secondBytes = fileOf({memo(2, "b")}) + "yy";
    for (const std::string* bytes : {&firstBytes, &secondBytes}) {
        writeBytes(dir / "FUSENBAN.DAT", *bytes);
        TestProgram t(dir.path());
        DataFile(t.program, core::DataFileMode::Get);
        EXPECT_EQ(t.messages.shown().size(), 1u);
    }
    const std::vector<fs::path> kept = keptCopies(dir.path());
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents{readBytes(kept[0]), readBytes(kept[1])};
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected{firstBytes, secondBytes};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST(DataFileRead, LoadsOddFieldsAsTheyAre) {
    TempDir dir;
    MemoRecord r = memo(5, "odd");
    r.Fixed = 'Z';
    // Odd bytes in the reserved field come in as they are; a save writes blanks there.
    std::string bytes = fileOf({r});
    bytes[core::record_offset::Reserved] = 'R';
    writeBytes(dir / "FUSENBAN.DAT", bytes);
    TestProgram t(dir.path());
    core::ClearRecords(t.program.memos, 0, 29);
    DataFile(t.program, core::DataFileMode::Get);
    MemoRecord loaded = r;
    loaded.Reserved[0] = 'R';
    EXPECT_EQ(t.program.memo(0), loaded);
    EXPECT_TRUE(t.messages.shown().empty());
    t.program.memo(1) = memo(6, "new");
    DataFile(t.program, core::DataFileMode::Put);
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({r, memo(6, "new")}));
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
    // Two records of 256 bytes each.
    EXPECT_EQ(fs::file_size(dir / "FUSENBAN.DAT"), 512u);
}

// No save ever leaves a temporary file, and none writes "~FUSENBA.TMP": a start would take it
// for a save of the older form that was cut off.
void expectNoTemporaryFile(const fs::path& folder) {
    EXPECT_FALSE(fs::exists(folder / "~FUSENBA.TMP"));
    EXPECT_FALSE(fs::is_regular_file(folder / core::kSaveTempName));
}

TEST(DataFileSave, ReplacesThePreviousFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    save(dir.path(), tableOf(5, "old "));
    MemoTable next = tableOf(3, "new ");
    next[1] = MemoRecord{};  // a memo deleted in the middle
    save(dir.path(), next);
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({next[0], next[2]}));
    expectNoTemporaryFile(dir.path());

    save(dir.path(), MemoTable{});
    EXPECT_TRUE(fs::is_regular_file(dir / "FUSENBAN.DAT"));
    EXPECT_EQ(fs::file_size(dir / "FUSENBAN.DAT"), 0u);
    expectNoTemporaryFile(dir.path());
}

// A save of the older form cut off leaves "~FUSENBA.TMP" for the recovery question; a save never
// touches it, and a temporary file of our own left by a kill goes at the next start or save.
TEST(DataFileSave, LeavesTheOlderTemporaryFileAloneAndRemovesItsOwn) {
    TempDir dir;
    writeBytes(dir / "~FUSENBA.TMP", fileOf({memo(9, "older")}));
    writeBytes(dir / core::kSaveTempName, "half a save");
    save(dir.path(), tableOf(2, "new "));
    EXPECT_EQ(readBytes(dir / "~FUSENBA.TMP"), fileOf({memo(9, "older")}));
    EXPECT_FALSE(fs::exists(dir / core::kSaveTempName));

    writeBytes(dir / core::kSaveTempName, "half a save");
    TestProgram t(dir.path());
    DataFile(t.program, core::DataFileMode::Get);
    EXPECT_FALSE(fs::exists(dir / core::kSaveTempName));
    EXPECT_EQ(t.program.memo(1), memo(1, "new 1"));
}

TEST(DataFileSave, WritesTheMemosWhenTheDataFileHasDisappeared) {
    TempDir dir;
    save(dir.path(), tableOf(2, "old "));
    fs::remove(dir / "FUSENBAN.DAT");
    TestProgram t(dir.path());
    t.program.memos = tableOf(3, "kept ");
    EXPECT_TRUE(DataFile(t.program, core::DataFileMode::Put));
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({memo(0, "kept 0"), memo(1, "kept 1"), memo(2, "kept 2")}));
    expectNoTemporaryFile(dir.path());
}

TEST(DataFileSave, MakesARemovedDataFolderAgainPrivate) {
    TempDir dir;
    const fs::path data = dir / "share" / "fusenban";
    fs::create_directories(data);
    TestProgram t(data);
    DataFile(t.program, core::DataFileMode::Get);
    fs::remove_all(dir / "share");
    t.program.memos = tableOf(2, "kept ");
    EXPECT_TRUE(DataFile(t.program, core::DataFileMode::Put));
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_EQ(readBytes(data / "FUSENBAN.DAT"), fileOf({memo(0, "kept 0"), memo(1, "kept 1")}));
    struct stat st {};
    ASSERT_EQ(::stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(DataFileSave, UnflushedSaveWritesTheSameFile) {
    TempDir dir;
    save(dir.path(), tableOf(1, "old "));
    TestProgram t(dir.path());
    t.program.memos = tableOf(4, "new ");
    DataFile(t.program, core::DataFileMode::Put, core::DiskFlush::Off);
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"),
              fileOf({memo(0, "new 0"), memo(1, "new 1"), memo(2, "new 2"), memo(3, "new 3")}));
    expectNoTemporaryFile(dir.path());
}

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 01000000;
}

// Memos are often private: the new file keeps the old file's bits, a new one is 0600 whatever the
// umask lets through, and a file the user made read-only is not replaced.
TEST(DataFileSave, KeepsThePermissionsOfTheFileItReplaces) {
    const ::mode_t umaskBefore = ::umask(0);
    for (unsigned mode : {0600u, 0640u, 0644u, 0660u}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        writeBytes(dir / "FUSENBAN.DAT", fileOf({memo(1, "old")}));
        fs::permissions(dir / "FUSENBAN.DAT", static_cast<fs::perms>(mode));
        save(dir.path(), tableOf(2, "new "));
        EXPECT_EQ(modeOf(dir / "FUSENBAN.DAT"), mode);
    }
    {
        SCOPED_TRACE("a new file");
        TempDir dir;
        TestProgram t(dir.path());
        DataFile(t.program, core::DataFileMode::Get);
        EXPECT_EQ(modeOf(dir / "FUSENBAN.DAT"), 0600u);
        fs::remove(dir / "FUSENBAN.DAT");
        save(dir.path(), tableOf(1, "new "));
        EXPECT_EQ(modeOf(dir / "FUSENBAN.DAT"), 0600u);
    }
    ::umask(umaskBefore);
    {
        SCOPED_TRACE("a read-only file");
        TempDir dir;
        const std::string previous = fileOf({memo(1, "old")});
        writeBytes(dir / "FUSENBAN.DAT", previous);
        fs::permissions(dir / "FUSENBAN.DAT", static_cast<fs::perms>(0444));
        TestProgram t(dir.path());
        t.program.memos = tableOf(2, "unsaved ");
        EXPECT_FALSE(DataFile(t.program, core::DataFileMode::Put));
        ASSERT_EQ(t.messages.shown().size(), 1u);
        ExpectFileError(t.messages.shown()[0], "FUSENBAN.DAT", EROFS);
        EXPECT_NE(t.messages.shown()[0].textUtf8().find("読み取り専用"), std::string::npos);
        EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), previous);
        EXPECT_EQ(modeOf(dir / "FUSENBAN.DAT"), 0444u);
        EXPECT_EQ(t.program.memos, tableOf(2, "unsaved "));
        expectNoTemporaryFile(dir.path());
    }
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
        // On Linux a directory can be opened for reading, and only the read itself fails with
        // EISDIR. The name exists, so this is not the case of a missing file that gets created.
        fs::create_directory(dir / "FUSENBAN.DAT");
        TestProgram t(dir.path());
        EXPECT_EQ(EndCodeOf([&] { DataFile(t.program, core::DataFileMode::Get); }), 1);
        ASSERT_EQ(t.messages.shown().size(), 1u);
        ExpectFileError(t.messages.shown()[0], "FUSENBAN.DAT", EISDIR);
    }
    {
        SCOPED_TRACE("no data file in a read-only folder: the creation fails");
        TempDir dir;
        // Creating a file needs write permission on the folder. Root is not held back by these
        // bits, so the case also depends on the child giving up its privileges before the load.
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
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = 1000;  // the hard limit stays, so the child can lift it again
    return ::setrlimit(RLIMIT_FSIZE, &lim) == 0 ? "" : "setrlimit(RLIMIT_FSIZE) failed";
}

void liftLimit(int resource) {
    rlimit lim{};
    ::getrlimit(resource, &lim);
    lim.rlim_cur = lim.rlim_max;
    ::setrlimit(resource, &lim);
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
    rlimit lim{};
    ::getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = static_cast<rlim_t>(lowestFree);
    return ::setrlimit(RLIMIT_NOFILE, &lim) == 0 ? "" : "setrlimit(RLIMIT_NOFILE) failed";
}

struct SaveFailure {
    const char* name;
    std::function<void(const TempDir&)> prepare;
    std::function<std::string()> childLimits;
    int errorNumber;
    std::function<void()> lift;  // takes the cause away inside the child; empty when it cannot
};

// Each way a save can fail. The program goes on with the memos in memory, says so once (not at
// the next attempt with the same failure), FUSENBAN.DAT stays the previous whole file, and once
// the cause is gone the next save writes the memos.
TEST(DataFileSave, AFailedSaveKeepsTheMemosAndThePreviousFileAndTriesAgain) {
    const SaveFailure cases[] = {
        {"a read-only folder",
         [](const TempDir& d) {
             fs::permissions(d.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         fusen_test::BecomeUnprivileged,
         EACCES,
         {}},
        {"a folder in the temporary file's place",
         [](const TempDir& d) { fs::create_directories(d / core::kSaveTempName / "inside"); },
         [] { return std::string(); },
         EISDIR,
         {}},
        {"no descriptor left", [](const TempDir&) {}, useUpFileDescriptors, EMFILE, [] { liftLimit(RLIMIT_NOFILE); }},
        {"a file too large for the limit", [](const TempDir&) {}, lowerFileSizeLimit, EFBIG,
         [] { liftLimit(RLIMIT_FSIZE); }},
    };
    const MemoTable previous = tableOf(2, "previous ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        save(dir.path(), previous);
        const std::string previousBytes = readBytes(dir / "FUSENBAN.DAT");
        c.prepare(dir);

        ChildOutcome out = RunInChild(dir.path(), c.childLimits, [&c](core::Program& p) {
            p.memos = tableOf(10, "unsaved ");
            p.shared.dataChanged = 1;
            const bool first = DataFile(p, core::DataFileMode::Put);
            const bool second = DataFile(p, core::DataFileMode::Put);
            if (first || second) throw std::runtime_error("a failing save reported success");
            if (p.memos != tableOf(10, "unsaved ")) throw std::runtime_error("the memos in memory changed");
            if (c.lift) {
                c.lift();
                if (!DataFile(p, core::DataFileMode::Put)) throw std::runtime_error("the save after the lift failed");
            }
        });
        ASSERT_EQ(out.failure, "");
        EXPECT_EQ(out.endCode, std::nullopt) << "the program ended";
        ASSERT_EQ(out.shown.size(), 1u) << "one message for two failures of the same kind";
        ExpectFileError(out.shown[0], "FUSENBAN.DAT", c.errorNumber);
        EXPECT_NE(out.shown[0].textUtf8().find("残っています"), std::string::npos) << out.shown[0].textUtf8();

        expectNoTemporaryFile(dir.path());
        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
        std::error_code ec;
        fs::remove_all(dir / core::kSaveTempName, ec);
        fusen_test::StartUpResult next = StartUp(dir.path());
        EXPECT_EQ(next.endCode, std::nullopt);
        EXPECT_TRUE(next.shown.empty());
        EXPECT_EQ(next.memos, c.lift ? tableOf(10, "unsaved ") : previous);
        if (!c.lift) {
            EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), previousBytes);
        }
    }
}

// A failing save at the end asks: again, or end without saving.
TEST(DataFileSave, AtTheEndAFailingSaveAsksWhetherToTryAgain) {
    TempDir dir;
    const std::string previous = fileOf({memo(1, "old")});
    writeBytes(dir / "FUSENBAN.DAT", previous);
    fs::permissions(dir / "FUSENBAN.DAT", static_cast<fs::perms>(0444));
    TestProgram t(dir.path());
    t.program.memos = tableOf(2, "unsaved ");
    t.messages.answerNext(core::MsgAnswer::Yes);
    t.messages.answerNext(core::MsgAnswer::No);
    EXPECT_EQ(EndCodeOf([&] { core::SaveDataFileBeforeExit(t.program); }), std::nullopt);
    ASSERT_EQ(t.messages.shown().size(), 2u) << "asked, tried again, asked again";
    for (const auto& m : t.messages.shown()) {
        EXPECT_EQ(m.buttons, core::MsgButtons::YesNo);
        ExpectFileError(m, "FUSENBAN.DAT", EROFS);
        EXPECT_NE(m.textUtf8().find("変更は失われます"), std::string::npos) << m.textUtf8();
    }
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), previous);

    // With the cause gone, the save at the end asks nothing.
    fs::permissions(dir / "FUSENBAN.DAT", static_cast<fs::perms>(0644));
    t.messages.clear();
    core::SaveDataFileBeforeExit(t.program);
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({memo(0, "unsaved 0"), memo(1, "unsaved 1")}));
}

TEST(DataFileSave, AFolderInTheDataFilesPlaceIsReportedAndLeftAlone) {
    TempDir dir;
    fs::create_directories(dir / "FUSENBAN.DAT" / "inside");
    TestProgram t(dir.path());
    t.program.memos = tableOf(3, "unsaved ");
    EXPECT_FALSE(DataFile(t.program, core::DataFileMode::Put));
    ASSERT_EQ(t.messages.shown().size(), 1u);
    ExpectFileError(t.messages.shown()[0], "FUSENBAN.DAT", EISDIR);
    EXPECT_TRUE(fs::is_directory(dir / "FUSENBAN.DAT" / "inside"));
    expectNoTemporaryFile(dir.path());
}

// The cause under the designed line: plain Japanese, a different one for each failure the user
// can do something different about, and a general one for the rest.
TEST(FileError, TheSecondLineNamesTheCause) {
    TestProgram t(fs::path("."));
    std::vector<std::string> causes;
    for (int e : {ENOSPC, EACCES, EROFS, ENOENT, EISDIR, EIO, EMFILE, 12345}) {
        const std::string text = sjis::toUtf8(core::FileErrorText(t.program, "FUSENBAN.DAT", e));
        const std::string first = "I/O Error (" + std::to_string(e) + ") FUSENBAN.DAT\r\n";
        ASSERT_TRUE(text.starts_with(first)) << text;
        causes.push_back(text.substr(first.size()));
        EXPECT_EQ(causes.back().find('\r'), std::string::npos) << "one line";
    }
    EXPECT_NE(causes[0].find("ディスクがいっぱい"), std::string::npos);
    EXPECT_NE(causes[1].find("アクセス権"), std::string::npos);
    std::vector<std::string> distinct = causes;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
}

}  // namespace

// A data file kept elsewhere through a symbolic link (a synchronised folder, a dotfile
// repository): the save writes the linked file, and the link stays.
struct LinkCase {
    const char* what;
    bool relative;
};
const LinkCase kLinkCases[] = {{"an absolute link", false}, {"a relative link", true}};

// Makes the data file's name a link to sync/REAL.DAT but does not create that file, so the link
// dangles until a test or a save writes through it.
void linkDataFile(const TempDir& dir, bool relative) {
    fs::create_directory(dir / "sync");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory: sync/REAL.DAT means the file below dir wherever the test runs.
    fs::create_symlink(relative ? fs::path("sync/REAL.DAT") : dir / "sync" / "REAL.DAT", dir / "FUSENBAN.DAT");
}

TEST(DataFileSave, SavesThroughALinkAndKeepsIt) {
    for (const auto& c : kLinkCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        linkDataFile(dir, c.relative);
        writeBytes(dir / "sync" / "REAL.DAT", fileOf({memo(1, "old")}));
        save(dir.path(), tableOf(2, "new "));
        // Renaming a file onto the link's name, or moving the link aside, would replace the link
        // itself and leave the linked file with the old memos.
        EXPECT_TRUE(fs::is_symlink(dir / "FUSENBAN.DAT"));
        EXPECT_EQ(readBytes(dir / "sync" / "REAL.DAT"), fileOf({memo(0, "new 0"), memo(1, "new 1")}));
        EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
        // The temporary file of such a save belongs beside the linked file, but a leftover in
        // either folder counts as a failure.
        EXPECT_FALSE(fs::exists(dir / "sync" / "~FUSENBA.TMP"));

        // A link whose file is not there yet gets it.
        fs::remove(dir / "sync" / "REAL.DAT");
        save(dir.path(), tableOf(1, "again "));
        EXPECT_TRUE(fs::is_symlink(dir / "FUSENBAN.DAT"));
        EXPECT_EQ(readBytes(dir / "sync" / "REAL.DAT"), fileOf({memo(0, "again 0")}));
    }
}

// A save through a link that fails leaves the linked file whole and the link a link.
TEST(DataFileSave, AFailedSaveThroughALinkLeavesTheLinkedFileWhole) {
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
        EXPECT_EQ(out.endCode, std::nullopt);
        ASSERT_EQ(out.shown.size(), 1u);
        ExpectFileError(out.shown[0], "FUSENBAN.DAT", EFBIG);
        EXPECT_EQ(readBytes(dir / "sync" / "REAL.DAT"), previousBytes);
        EXPECT_TRUE(fs::is_symlink(dir / "FUSENBAN.DAT"));
        expectNoTemporaryFile(dir / "sync");
    }
}

// FUSENBAN.DAT put back behind the program's back (a backup restored, a copy renamed over it).
struct Replacement {
    const char* what;
    bool unsavedChange;
    std::string otherBytes;  // what is renamed over the data file
};

TEST(DataFileOnDisk, AFileReplacedWhileTheProgramRunsIsReadAgainOrKeptBesideIt) {
    const std::string ours = fileOf({memo(0, "ours 0"), memo(1, "ours 1")});
    const std::string theirs = fileOf({memo(5, "restored from a backup")});
    const Replacement cases[] = {
        {"nothing unsaved: read again", false, theirs},
        {"changes on both sides: both kept", true, theirs},
        {"the same bytes in a new file: nothing to do", true, ours},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeBytes(dir / "FUSENBAN.DAT", ours);
        TestProgram t(dir.path());
        core::ClearRecords(t.program.memos, 0, 29);
        DataFile(t.program, core::DataFileMode::Get);
        writeBytes(dir / "restored", c.otherBytes);
        fs::rename(dir / "restored", dir / "FUSENBAN.DAT");
        if (c.unsavedChange) t.program.memo(2) = memo(2, "unsaved");
        t.program.shared.dataChanged = 1;  // moved and moved back counts as nothing unsaved

        EXPECT_TRUE(DataFile(t.program, core::DataFileMode::Put));
        const std::vector<fs::path> kept = keptCopies(dir.path());
        if (c.otherBytes == ours) {
            EXPECT_TRUE(t.messages.shown().empty());
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"),
                      fileOf({memo(0, "ours 0"), memo(1, "ours 1"), memo(2, "unsaved")}));
        } else if (!c.unsavedChange) {
            EXPECT_TRUE(t.messages.shown().empty());
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), theirs) << "saved over the restored file";
            EXPECT_EQ(t.program.memo(0), memo(5, "restored from a backup"));
            EXPECT_FALSE(t.program.memo(1).inUse());
            EXPECT_EQ(t.program.shared.MemoRedraw, 1) << "the windows are not refreshed";
            EXPECT_EQ(t.program.shared.dataChanged, 0);
        } else {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(readBytes(kept[0]), theirs);
            EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"),
                      fileOf({memo(0, "ours 0"), memo(1, "ours 1"), memo(2, "unsaved")}));
            ASSERT_EQ(t.messages.shown().size(), 1u);
            EXPECT_NE(t.messages.shown()[0].textUtf8().find(kept[0].string()), std::string::npos)
                << t.messages.shown()[0].textUtf8();
        }
        // The next save finds the file it wrote or read, and says nothing more.
        t.messages.clear();
        t.program.memo(3) = memo(3, "later");
        EXPECT_TRUE(DataFile(t.program, core::DataFileMode::Put));
        EXPECT_TRUE(t.messages.shown().empty());
        EXPECT_EQ(keptCopies(dir.path()).size(), kept.size());
    }
}

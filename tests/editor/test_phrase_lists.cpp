// The phrase file: its lines into the two lists, the file's failures, and what an entry does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/phrase_lists.h"
#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/temp_dir.h"

namespace {

using Lists = std::vector<std::vector<std::string>>;  // UTF-8

// Turns the Shift-JIS entries into UTF-8, so that expectations can be written as plain literals.
// One inner vector is made per list even when it is empty, so a case has to spell out both, as in
// {{}, {"A"}}.
Lists utf8(const editor::PhraseLists& lists) {
    Lists out;
    for (const auto& list : lists) {
        out.emplace_back();
        for (const auto& e : list) out.back().push_back(sjis::toUtf8(e));
    }
    return out;
}

// The file text is held here in UTF-8 and passed through sjis::lit before it is written, so what
// lies on disk is Shift-JIS.
struct FileCase {
    const char* what;
    const char* utf8File;
    Lists lists;
};

const FileCase kFiles[] = {
    {"only list 1", "[LIST1]\r\n会議\r\n電話\r\n", {{}, {"会議", "電話"}}},
    {"both lists, in file order",
     "[LIST0]\r\n至急\r\n[LIST1]\r\n済\r\n[LIST0]\r\n確認\r\n",
     {{"至急", "確認"}, {"済"}}},
    {"entries before the first list are dropped", "前置き\r\n[LIST0]\r\nA\r\n", {{"A"}, {}}},
    {"comments need the blank, empty lines are skipped",
     "[LIST0]\r\nREM 注釈\r\n\r\nREM\r\nREMARK\r\n",
     {{"REM", "REMARK"}, {}}},
    {"a separator is an empty entry", "[LIST0]\r\nA\r\n---\r\nB\r\n", {{"A", "", "B"}, {}}},
    {"the keys stay entries", "[LIST0]\r\nBS\r\nDEL\r\nSPC\r\n改行\r\n", {{"BS", "DEL", "SPC", "改行"}, {}}},
    {"bare line feeds and no last line end", "[LIST0]\nA\nB", {{"A", "B"}, {}}},
    {"empty lines after the last entry", "[LIST1]\r\nA\r\n\r\n\r\n", {{}, {"A"}}},
    {"section lines are exact",
     "[LIST1]\r\n[list0]\r\n[LIST0] \r\n [LIST0]\r\n",
     {{}, {"[list0]", "[LIST0] ", " [LIST0]"}}},
    {"lines keep their blanks", "[LIST0]\r\n  字下げ  \r\n", {{"  字下げ  "}, {}}},
    // "ソ" and "表" end in the byte of a backslash; "―" (81 5C) too.
    {"double-byte characters whose second byte is 5C", "[LIST0]\r\nソ表―\r\n", {{"ソ表―"}, {}}},
    {"an empty file", "", {{}, {}}},
};

TEST(PhraseFile, LinesBecomeTheTwoLists) {
    for (const FileCase& c : kFiles) {
        fusen_test::TempDir dir;
        fusen_test::writeBytes(dir / "FUSENBAN.TXT", sjis::lit(c.utf8File));
        const editor::PhraseFile f = editor::ReadPhraseFile(dir / "FUSENBAN.TXT");
        EXPECT_EQ(f.error, 0) << c.what;
        EXPECT_EQ(utf8(f.lists), c.lists) << c.what;
    }
}

// A file saved by a Linux editor in UTF-8 reads the same; a line Shift-JIS cannot hold is left out
// and named, the others kept.
// A FIFO is never waited on, a device never read without end, and a file beyond the bound is not
// taken into memory; a file at the bound is read whole.
TEST(PhraseFile, OnlyARegularFileWithinTheBoundIsRead) {
    const std::string atTheBound = "[LIST0]\r\nA\r\n" + std::string(editor::kPhraseFileLimit - 12, 'x');
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        int error;
        std::size_t entries;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, EINVAL, 0},
        {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         EINVAL, 0},
        {"one byte beyond the bound",
         [&](const std::filesystem::path& p) { fusen_test::writeBytes(p, atTheBound + "x"); }, EFBIG, 0},
        {"at the bound", [&](const std::filesystem::path& p) { fusen_test::writeBytes(p, atTheBound); }, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fusen_test::TempDir dir;
        c.make(dir / "FUSENBAN.TXT");
        const editor::PhraseFile f = editor::ReadPhraseFile(dir / "FUSENBAN.TXT");
        EXPECT_EQ(f.error, c.error);
        EXPECT_EQ(f.lists[0].size(), c.entries);
        EXPECT_TRUE(f.lists[1].empty());
    }
}

TEST(PhraseFile, AFileInUtf8ReadsTheSame) {
    struct Case {
        const char* what;
        std::string bytes;  // as on disk
        Lists lists;
        std::vector<int> unholdable;
    };
    const Case cases[] = {
        {"UTF-8 with LF", "[LIST0]\n会議\n---\n改行\n", {{"会議", "", "改行"}, {}}, {}},
        {"UTF-8 with CR LF and a byte-order mark", "\xEF\xBB\xBF[LIST1]\r\n至急\r\n", {{}, {"至急"}}, {}},
        {"a byte-order mark on ASCII", "\xEF\xBB\xBF[LIST0]\nBS\n", {{"BS"}, {}}, {}},
        {"a character Shift-JIS cannot hold", "[LIST0]\n会議\n笑顔😀\n電話", {{"会議", "電話"}, {}}, {3}},
        {"Shift-JIS stays Shift-JIS", sjis::lit("[LIST0]\r\n会議\r\nソ表\r\n"), {{"会議", "ソ表"}, {}}, {}},
        {"ASCII alone", "[LIST0]\r\nOK\r\n", {{"OK"}, {}}, {}},
        // ﾊｲ (CA B2) and ﾅｼ (C5 BC) are valid UTF-8 too, of a modifier letter and a Polish letter.
        {"Shift-JIS half-width katakana that are UTF-8 too",
         "[LIST0]\r\n\xCA\xB2\r\n\xC5\xBC\r\n",
         {{"ﾊｲ", "ﾅｼ"}, {}},
         {}},
    };
    for (const Case& c : cases) {
        fusen_test::TempDir dir;
        fusen_test::writeBytes(dir / "FUSENBAN.TXT", c.bytes);
        const editor::PhraseFile f = editor::ReadPhraseFile(dir / "FUSENBAN.TXT");
        EXPECT_EQ(f.error, 0) << c.what;
        EXPECT_EQ(utf8(f.lists), c.lists) << c.what;
        EXPECT_EQ(f.unholdableLines, c.unholdable) << c.what;
    }

    fusen_test::TempDir dir;
    fusen_test::writeBytes(dir / "FUSENBAN.TXT", "[LIST0]\n😀\nA\n🍣\n");
    fusen_test::FixedProgram f(dir.path());
    const editor::PhraseLists lists = editor::LoadPhraseLists(f.program);
    EXPECT_EQ(utf8(lists), (Lists{{"A"}, {}}));
    ASSERT_EQ(f.messages.shown().size(), 1u);
    EXPECT_EQ(f.messages.shown()[0].textUtf8(),
              "FUSENBAN.TXT の 2, 4 行目は Shift-JIS にない文字を含むため、一覧に入れませんでした。");
    EXPECT_EQ(f.messages.shown()[0].icon, core::MsgIcon::Exclamation);
}

// However the bytes arrive (a line end split between two reads, one byte at a time), the lists
// are the same.
TEST(PhraseFile, LinesSplitAcrossReadsAreWhole) {
    // The sample mixes both line ends, a separator, a comment and a last line without an end, so
    // that each of them gets cut when fed bytewise.
    const std::string bytes = sjis::lit("[LIST0]\r\n会議\r\n---\r\n[LIST1]\r\nREM x\r\n電話\nA");
    editor::PhraseReader whole;
    whole.feed(bytes);
    // finish() has to follow the last feed: "A" has no line end and would otherwise stay pending.
    whole.finish();
    editor::PhraseReader bytewise;
    // One char at a time parts CR from LF and the two bytes of each double-byte character, so the
    // reader has to carry its state from one feed to the next.
    for (char c : bytes) bytewise.feed(std::string_view(&c, 1));
    bytewise.finish();
    EXPECT_EQ(utf8(bytewise.lists()), utf8(whole.lists()));
    // Equality alone would also hold if both readers were wrong in the same way, so one is checked
    // against the written-out lists too.
    EXPECT_EQ(utf8(whole.lists()), (Lists{{"会議", ""}, {"電話", "A"}}));
}

TEST(PhraseFile, AThousandLinesInOrder) {
    fusen_test::TempDir dir;
    std::string file = "[LIST0]\r\n";
    for (int i = 0; i < 1000; ++i) file += sjis::lit("定型文") + std::to_string(i) + "\r\n";
    fusen_test::writeBytes(dir / "FUSENBAN.TXT", file);
    const editor::PhraseFile f = editor::ReadPhraseFile(dir / "FUSENBAN.TXT");
    ASSERT_EQ(f.lists[0].size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(sjis::toUtf8(f.lists[0][static_cast<std::size_t>(i)]), "定型文" + std::to_string(i));
}

TEST(PhraseFile, AMissingFileIsNoError) {
    fusen_test::TempDir dir;
    fusen_test::FixedProgram f(dir.path());
    const editor::PhraseLists lists = editor::LoadPhraseLists(f.program);
    EXPECT_TRUE(lists[0].empty() && lists[1].empty());
    EXPECT_TRUE(f.messages.shown().empty());
}

// A file that cannot be read is reported with the number of the failure; the editor goes on.
TEST(PhraseFile, AnUnreadableFileIsReported) {
    fusen_test::TempDir dir;
    std::filesystem::create_directory(dir / "FUSENBAN.TXT");
    fusen_test::FixedProgram f(dir.path());
    const editor::PhraseLists lists = editor::LoadPhraseLists(f.program);
    EXPECT_TRUE(lists[0].empty() && lists[1].empty());
    ASSERT_EQ(f.messages.shown().size(), 1u);
    const auto& m = f.messages.shown()[0];
    EXPECT_TRUE(m.textUtf8().starts_with("I/O Error (" + std::to_string(EISDIR) + ") FUSENBAN.TXT\r\n"))
        << m.textUtf8();
    EXPECT_EQ(m.captionUtf8(), "ﾌｾﾝﾊﾞﾝ");
    EXPECT_EQ(m.icon, core::MsgIcon::Stop);
}

// When reading stops in the middle of the file, the lines read before stay; the line cut short
// is not an entry.
TEST(PhraseFile, ReadingCutShortKeepsTheWholeLinesBefore) {
    editor::PhraseReader reader;
    // No finish() follows, which stands for a read that stopped: "電" has no line end yet, so it
    // stays out of the lists.
    reader.feed(sjis::lit("[LIST0]\r\n会議\r\n電"));
    EXPECT_EQ(utf8(reader.lists()), (Lists{{"会議"}, {}}));
}

TEST(PhraseChoice, KeysBlankAndLineBreak) {
    using editor::PhraseKey;
    // Expected outcome of one entry: a key with no text, or a text with PhraseKey::None. The empty
    // entry, a separator in the file, yields neither.
    struct Case {
        const char* entry;
        PhraseKey key;
        const char* text;
    };
    // Names are matched whole and by case: "BS" is a key, while "bs" and "BS " come back as text.
    // "SPC" and "改行" are no keys but stand for a blank and CR LF.
    const Case cases[] = {
        {"BS", PhraseKey::Backspace, ""},  {"DEL", PhraseKey::Delete, ""},    {"SPC", PhraseKey::None, " "},
        {"改行", PhraseKey::None, "\r\n"}, {"", PhraseKey::None, ""},         {"bs", PhraseKey::None, "bs"},
        {"BS ", PhraseKey::None, "BS "},   {"至急", PhraseKey::None, "至急"},
    };
    for (const Case& c : cases) {
        const editor::PhraseChoice choice = editor::ChoosePhrase(sjis::lit(c.entry));
        EXPECT_EQ(choice.key, c.key) << c.entry;
        EXPECT_EQ(sjis::toUtf8(choice.text), c.text) << c.entry;
    }
}

}  // namespace

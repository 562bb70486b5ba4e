#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>

#include "core/ini_file.h"
#include "profile_test_support.h"
#include "sjis/sjis.h"

namespace {

using profile_test::readBytes;
using profile_test::TempDir;
using profile_test::writeBytes;
namespace fs = std::filesystem;

// A file with the oddities a hand-edited profile file has. Lines are joined with `eol`.
std::string oddFile(const std::string& eol) {
    const std::string lines[] = {
        "; written by hand",
        "[Start]",
        "  Top = 1500abc  ",
        "left=abc",
        "TOPMOST=-1",
        "Quoted = \"  padded  \"",
        "OneQuote=\"abc",
        "Empty=",
        ";Fix=5",
        "a line without an equals sign",
        "Font=" + sjis::lit("ＭＳ ゴシック"),
        "Dup=first",
        "dup=second",
        "Tabbed=\t9\t",
        "Quoted5=\"5\"",
        "\x83\x41=katakana a",  // a key whose second byte is the letter 'A'
        "[ Default ]",
        "Waku=3",
        "Big=70000",
        "Low=-32768",
        "Plus=+7",
        "Space= -4",
        "Hex=0x10",
        "",
        "[\x83\x5D]",  // a section name whose second byte is ']'
        "Key=in the section of the double-byte name",
        "[START]",
        "Fix=from a second Start section, never read",
        "Late=also never read",
    };
    std::string out;
    for (const auto& l : lines) out += l + eol;
    return out;
}

struct TextCase {
    const char* section;
    const char* key;
    std::string expected;  // "<default>" when the default must come back
};

TEST(ProfileRead, TextsOfAnOddFileWithEitherLineEnd) {
    const TextCase cases[] = {
        {"Start", "Top", "1500abc"},  // blanks around key and value
        {"start", "TOP", "1500abc"},  // names in any case
        {"Start", "Left", "abc"},
        {"Start", "Quoted", "  padded  "},  // quotes go, the blanks inside stay
        {"Start", "OneQuote", "\"abc"},     // no matching pair: kept
        {"Start", "Empty", ""},             // present but empty is not missing
        {"Start", "Fix", "<default>"},      // commented out
        {"Start", "a line without an equals sign", "<default>"},
        {"Start", "Font", sjis::lit("ＭＳ ゴシック")},
        {"Start", "Dup", "first"},           // the first line of a key counts
        {"Start", "Late", "<default>"},      // only the first section of a name counts
        {"Start", "\x83\x61", "<default>"},  // second bytes are not folded to another case
        {"Start", "\x83\x41", "katakana a"},
        {"Default", "Waku", "3"},         // a section header with blanks inside the brackets
        {"Default", "Top", "<default>"},  // keys belong to their own section
        {"\x83\x5D", "Key", "in the section of the double-byte name"},
        {"Missing", "Top", "<default>"},
    };
    for (const std::string eol : {"\r\n", "\n"}) {
        TempDir dir;
        writeBytes(dir / "A.INI", oddFile(eol));
        for (const auto& c : cases) {
            std::string expected = c.expected == "<default>" ? std::string("DEF") : c.expected;
            EXPECT_EQ(core::ProfileText(dir / "A.INI", c.section, c.key, "DEF", 255), expected)
                << c.section << "/" << c.key << (eol == "\n" ? " (LF)" : " (CR LF)");
        }
    }
}

TEST(ProfileRead, IntegersAreTheLeadingSixteenBitNumber) {
    struct Case {
        const char* section;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"Start", "Top", 1500},                              // digits, then letters
        {"Start", "Left", 0},                                // no number at the start
        {"Start", "TopMost", -1},   {"Start", "Empty", 77},  // empty gives the default, as the profile call does
        {"Start", "Fix", 77},       {"Start", "Tabbed", 9},
        {"Start", "Quoted5", 5},    {"Default", "Big", 70000 - 65536},  // the low 16 bits
        {"Default", "Low", -32768}, {"Default", "Plus", 7},
        {"Default", "Space", -4},   {"Default", "Hex", 0},
        {"Missing", "Waku", 77},
    };
    TempDir dir;
    writeBytes(dir / "A.INI", oddFile("\r\n"));
    for (const auto& c : cases)
        EXPECT_EQ(core::ProfileInt(dir / "A.INI", c.section, c.key, 77), c.expected) << c.section << "/" << c.key;
}

// What the profile call makes of files that other programs wrote: line ends of every kind, the
// whole set of blanks it trims, a byte-order mark, brackets inside a section name.
TEST(ProfileRead, FilesOfOtherEditorsReadAsTheProfileCallReadsThem) {
    struct FileCase {
        const char* what;
        std::string file;
        TextCase read;
    };
    const FileCase cases[] = {
        {"lines ending in CR alone", "[S]\rK=v\rL=w\r", {"S", "L", "w"}},
        {"the first key of a CR file", "[S]\rK=v\rL=w", {"S", "K", "v"}},
        {"a doubled CR before LF", "[S]\r\nK=val\r\r\nL=w\r\n", {"S", "K", "val"}},
        {"the line after a doubled CR", "[S]\r\nK=val\r\r\nL=w\r\n", {"S", "L", "w"}},
        {"tab, VT, FF, ^Z and blanks around key and value",
         "[S]\r\n\x0B K\x0C\t= \x1A val\x0C \x1A\t\r\n",
         {"S", "K", "val"}},
        {"blanks of every kind around a section name", "[\x1A S\x0B]\r\nK=v\r\n", {"S", "K", "v"}},
        {"a UTF-8 byte-order mark before the first section",
         "\xEF\xBB\xBF[Start]\r\nTop=12\r\n",
         {"Start", "Top", "12"}},
        {"the name runs to the last bracket", "[a]b]\r\nK=v\r\n", {"a]b", "K", "v"}},
        {"so the part before it names nothing", "[a]b]\r\nK=v\r\n", {"a", "K", "<default>"}},
        // The last "]" is looked for by characters: 83 5D is a katakana, not a bracket.
        {"a bracket's byte inside a double-byte character", "[a]b\x83\x5D\r\nK=v\r\n", {"a", "K", "v"}},
        {"a double-byte character before the last bracket", "[\x83\x5D]x]\r\nK=v\r\n", {"\x83\x5D]x", "K", "v"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeBytes(dir / "A.INI", c.file);
        const std::string expected = c.read.expected == "<default>" ? std::string("DEF") : c.read.expected;
        EXPECT_EQ(core::ProfileText(dir / "A.INI", c.read.section, c.read.key, "DEF", 255), expected) << c.what;
    }
}

TEST(ProfileRead, MissingOrUnreadableFileGivesDefaults) {
    TempDir dir;
    EXPECT_EQ(core::ProfileText(dir / "NONE.INI", "Start", "Top", "0", 255), "0");
    EXPECT_EQ(core::ProfileInt(dir / "NONE.INI", "Start", "Top", -1), -1);
    fs::create_directory(dir / "DIR.INI");  // opens, but cannot be read
    EXPECT_EQ(core::ProfileText(dir / "DIR.INI", "Start", "Top", "0", 255), "0");
    writeBytes(dir / "EMPTY.INI", "");
    EXPECT_EQ(core::ProfileInt(dir / "EMPTY.INI", "Start", "Top", 3), 3);
}

TEST(ProfileRead, LongValuesAreCutToTheBuffer) {
    TempDir dir;
    const std::string single(300, 'x');
    std::string wide = "a";  // one byte, then double-byte characters: byte 254 is a first byte
    for (int i = 0; i < 150; ++i) wide += sjis::lit("あ");
    writeBytes(dir / "A.INI", "[S]\r\nSingle=" + single + "\r\nWide=" + wide + "\r\n");
    EXPECT_EQ(core::ProfileText(dir / "A.INI", "S", "Single", "", 255), std::string(254, 'x'));
    EXPECT_EQ(core::ProfileText(dir / "A.INI", "S", "Wide", "", 255), wide.substr(0, 253));
    EXPECT_EQ(core::ProfileText(dir / "A.INI", "S", "Missing", single, 255), std::string(254, 'x'));
}

TEST(ProfileWrite, FirstWriteCreatesTheFileWithOnlyThatKey) {
    TempDir dir;
    ASSERT_TRUE(core::WriteProfileText(dir / "NEW.INI", "Start", "Fix", "-1"));
    EXPECT_EQ(readBytes(dir / "NEW.INI"), "[Start]\r\nFix=-1\r\n");
    ASSERT_TRUE(core::WriteProfileText(dir / "NEW.INI", "DefColor", "Back0", "255 255 255"));
    // A new section follows the last line directly, as the profile call appends it.
    EXPECT_EQ(readBytes(dir / "NEW.INI"), "[Start]\r\nFix=-1\r\n[DefColor]\r\nBack0=255 255 255\r\n");
    EXPECT_EQ(core::ProfileInt(dir / "NEW.INI", "Start", "Fix", 0), -1);
}

// Every write changes only its own line and keeps the rest, down to bytes that are no text at all.
TEST(ProfileWrite, ChangesOnlyItsLineAndKeepsEverythingElse) {
    const std::string before =
        "; comment\r\n"
        "[Start]\r\n"
        "  TOPMOST = 0\r\n"
        "Unknown=\xFF\x80\xFD junk\r\n"
        "\r\n"
        "[Default]\r\n"
        "Waku=2\r\n"
        "\r\n"
        "\r\n"
        "[DefColor]\r\n"
        "Back1=255 000 000\r\n";
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    const Case cases[] = {
        {"replaced in place, key spelling kept", "start", "TopMost", "-1",
         "; comment\r\n[Start]\r\nTOPMOST=-1\r\nUnknown=\xFF\x80\xFD junk\r\n\r\n[Default]\r\nWaku=2\r\n\r\n\r\n"
         "[DefColor]\r\nBack1=255 000 000\r\n"},
        {"added to a middle section, before its blank lines", "Default", "Save", "-1",
         "; comment\r\n[Start]\r\n  TOPMOST = 0\r\nUnknown=\xFF\x80\xFD junk\r\n\r\n[Default]\r\nWaku=2\r\nSave=-1\r\n"
         "\r\n\r\n[DefColor]\r\nBack1=255 000 000\r\n"},
        {"added to the last section", "DefColor", "Fore1", "000 000 000",
         "; comment\r\n[Start]\r\n  TOPMOST = 0\r\nUnknown=\xFF\x80\xFD junk\r\n\r\n[Default]\r\nWaku=2\r\n\r\n\r\n"
         "[DefColor]\r\nBack1=255 000 000\r\nFore1=000 000 000\r\n"},
        {"a new section at the end", "New", "K", "v",
         "; comment\r\n[Start]\r\n  TOPMOST = 0\r\nUnknown=\xFF\x80\xFD junk\r\n\r\n[Default]\r\nWaku=2\r\n\r\n\r\n"
         "[DefColor]\r\nBack1=255 000 000\r\n[New]\r\nK=v\r\n"},
        {"a line break cannot start a line of its own", "Default", "Waku", "5\r\n[Evil]\r\nx=1",
         "; comment\r\n[Start]\r\n  TOPMOST = 0\r\nUnknown=\xFF\x80\xFD junk\r\n\r\n[Default]\r\nWaku=5\r\n\r\n\r\n"
         "[DefColor]\r\nBack1=255 000 000\r\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeBytes(dir / "A.INI", before);
        ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(readBytes(dir / "A.INI"), c.after) << c.what;
    }
}

TEST(ProfileWrite, LfFileComesBackWithCrLfAndTheSameLines) {
    TempDir dir;
    writeBytes(dir / "A.INI", "[Start]\nTop=1\n; note\nLeft=2");
    ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", "Start", "Top", "300"));
    EXPECT_EQ(readBytes(dir / "A.INI"), "[Start]\r\nTop=300\r\n; note\r\nLeft=2\r\n");
}

// Files of other editors come back with their lines and their byte-order mark.
TEST(ProfileWrite, KeepsTheLinesAndTheByteOrderMarkOfOtherEditorsFiles) {
    struct Case {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"lines ending in CR alone", "[S]\rK=1\r; note\rL=2\r", "S", "K", "[S]\r\nK=new\r\n; note\r\nL=2\r\n"},
        {"a doubled CR before LF", "[S]\r\nL=val\r\r\nK=1\r\n", "S", "K", "[S]\r\nL=val\r\n\r\nK=new\r\n"},
        {"the mark stays when a key changes", bom + "[S]\r\nK=1\r\n", "S", "K", bom + "[S]\r\nK=new\r\n"},
        {"the mark stays in front of a new section", bom + "[S]\r\nK=1\r\n", "T", "K",
         bom + "[S]\r\nK=1\r\n[T]\r\nK=new\r\n"},
        {"the first section after the mark is found", bom + "[S]\r\nK=1\r\nL=2\r\n", "S", "L",
         bom + "[S]\r\nK=1\r\nL=new\r\n"},
        {"a section whose name holds a bracket", "[a]b]\r\nK=1\r\n", "a]b", "K", "[a]b]\r\nK=new\r\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeBytes(dir / "A.INI", c.before);
        ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", c.section, c.key, "new")) << c.what;
        EXPECT_EQ(readBytes(dir / "A.INI"), c.after) << c.what;
        EXPECT_EQ(core::ProfileText(dir / "A.INI", c.section, c.key, "", 255), "new") << c.what;
    }
}

// Reading trims blanks and takes off a pair of quotes, so a value with blanks at its ends (a blank
// as the date separator) or quotes around it is written in quotes: every value reads back as it
// was written.
TEST(ProfileWrite, EveryValueReadsBackAsWritten) {
    struct Case {
        std::string value;
        std::string line;
    };
    const Case cases[] = {
        {" ", "K=\" \""},
        {"  padded\t", "K=\"  padded\t\""},
        {"\"quoted\"", "K=\"\"quoted\"\""},
        {"plain text", "K=plain text"},
        {"\"only at the start", "K=\"only at the start"},
        {"", "K="},
        {sjis::lit("あと @ 日"), "K=" + sjis::lit("あと @ 日")},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", "S", "K", c.value)) << c.value;
        EXPECT_EQ(readBytes(dir / "A.INI"), "[S]\r\n" + c.line + "\r\n") << c.value;
        EXPECT_EQ(core::ProfileText(dir / "A.INI", "S", "K", "DEF", 255), c.value);
    }
}

// A damaged file may hold a zero byte inside a value. Reading and writing cut it at the same place,
// so that what the program read is what the next write of the key keeps.
TEST(ProfileValues, AZeroByteEndsAValueForReadingAndWritingAlike) {
    TempDir dir;
    const std::string file = std::string("[S]\r\nK= ab\0cd \r\nL=x\0\r\n", 22);
    writeBytes(dir / "A.INI", file);
    const std::string read = core::ProfileText(dir / "A.INI", "S", "K", "DEF", 255);
    EXPECT_EQ(read, "ab");
    EXPECT_EQ(core::ProfileText(dir / "A.INI", "S", "L", "DEF", 255), "x");
    ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", "S", "K", read));
    EXPECT_EQ(core::ProfileText(dir / "A.INI", "S", "K", "DEF", 255), read);
    ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", "S", "K", std::string("ab\0zz", 5)));
    EXPECT_EQ(readBytes(dir / "A.INI"), std::string("[S]\r\nK= ab\0cd \r\nL=x\0\r\n", 22))
        << "the same value keeps its line";
}

// A Linux editor saves the file in UTF-8 with a byte-order mark: its values are converted, and the
// file stays UTF-8 with every line the program did not change, also one Shift-JIS cannot hold.
TEST(ProfileValues, AUtf8FileWithItsMarkIsReadAndWrittenAsUtf8) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string sushi = "Name3=寿司\xF0\x9F\x8D\xA3\r\n";  // U+1F363: no Shift-JIS for it
    const std::string utf8File = bom + "; メモの色\r\n[DefColor]\r\nName1=仕事:会議\r\n" + sushi + "[色]\r\nK=あ\r\n";
    TempDir dir;
    writeBytes(dir / "A.INI", utf8File);
    struct Read {
        const char* section;
        const char* key;
        std::string expected;
    };
    const Read reads[] = {
        {"DefColor", "Name1", sjis::lit("仕事:会議")},
        {"DefColor", "Name3", sjis::lit("寿司?")},
        {"\x90\x46", "K", sjis::lit("あ")},  // the section 色, named in Shift-JIS
    };
    for (const auto& r : reads)
        EXPECT_EQ(core::ProfileText(dir / "A.INI", r.section, r.key, "DEF", 255), r.expected) << r.key;

    // A dialog writes back every key it shows, unchanged ones too.
    ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", "DefColor", "Name3", sjis::lit("寿司?")));
    ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", "DefColor", "Name2", sjis::lit("買い物")));
    ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", "DefColor", "Name1", sjis::lit("家")));
    ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", sjis::lit("新"), "K", sjis::lit("値")));
    EXPECT_EQ(readBytes(dir / "A.INI"), bom + "; メモの色\r\n[DefColor]\r\nName1=家\r\n" + sushi +
                                            "Name2=買い物\r\n[色]\r\nK=あ\r\n[新]\r\nK=値\r\n");

    // Shift-JIS after a mark is no UTF-8: it reads and is written as before, byte for byte.
    const std::string markedShiftJis = bom + "[S]\r\nK=" + sjis::lit("会議") + "\r\n";
    writeBytes(dir / "B.INI", markedShiftJis);
    EXPECT_EQ(core::ProfileText(dir / "B.INI", "S", "K", "DEF", 255), sjis::lit("会議"));
    ASSERT_TRUE(core::WriteProfileText(dir / "B.INI", "S", "L", sjis::lit("家")));
    EXPECT_EQ(readBytes(dir / "B.INI"), markedShiftJis + "L=" + sjis::lit("家") + "\r\n");
}

TEST(ProfileWrite, KeepsTheFileMode) {
    TempDir dir;
    writeBytes(dir / "A.INI", "[S]\r\nK=1\r\n");
    fs::permissions(dir / "A.INI", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", "S", "K", "2"));
    EXPECT_EQ(fs::status(dir / "A.INI").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ProfileWrite, WritesThroughALinkAndKeepsIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link → where it points, made in order
    };
    const Case cases[] = {
        {"an absolute link", {{"LINK.INI", "<dir>/sync/REAL.INI"}}},
        {"a relative link into another folder", {{"LINK.INI", "sync/REAL.INI"}}},
        {"a link to a link", {{"sync/MIDDLE.INI", "REAL.INI"}, {"LINK.INI", "sync/MIDDLE.INI"}}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::create_directory(dir / "sync");
        writeBytes(dir / "sync" / "REAL.INI", "[S]\r\nK=1\r\n");
        for (const auto& [link, to] : c.links) {
            std::string target = to;
            if (target.rfind("<dir>", 0) == 0) target = dir.path().string() + target.substr(5);
            fs::create_symlink(target, dir / link);
        }
        ASSERT_TRUE(core::WriteProfileText(dir / "LINK.INI", "S", "K", "2")) << c.what;
        EXPECT_TRUE(fs::is_symlink(dir / "LINK.INI")) << c.what;
        EXPECT_EQ(readBytes(dir / "sync" / "REAL.INI"), "[S]\r\nK=2\r\n") << c.what;
        // Nothing left beside the link or the file.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sync"), fs::directory_iterator()),
                  static_cast<long>(c.links.size()))
            << c.what;
    }
}

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// A write that fails half-way (here the file size limit, as a full disk would) reports false and
// leaves the old file whole, with no temporary file behind.
TEST(ProfileWrite, FailedWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string old = "[S]\r\nK=" + std::string(100, 'o') + "\r\n";
    writeBytes(dir / "A.INI", old);
    const fs::path file = dir / "A.INI";
    std::string failure = profile_test::inChild(
        [&] {
            if (core::WriteProfileText(file, "S", "K", std::string(5000, 'n'))) return std::string("write succeeded");
            return std::string();
        },
        false,
        [] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &small);
        });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(entries(dir.path()), 1u);
}

// Writes killed half-way (here by the file size limit's signal, as a crash would end them) leave
// at most one temporary file, and the next write takes its place: nothing piles up.
TEST(ProfileWrite, WritesThatDiedLeaveNoPileOfTemporaryFiles) {
    TempDir dir;
    const fs::path file = dir / "A.INI";
    const std::string old = "[S]\r\nK=" + std::string(100, 'o') + "\r\n";
    writeBytes(file, old);
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string failure = profile_test::inChild(
            [&] {
                core::WriteProfileText(file, "S", "K", std::string(5000, 'n'));
                return std::string("the write was not killed");
            },
            false,
            [] {
                std::signal(SIGXFSZ, SIG_DFL);
                rlimit small{1000, 1000};
                ::setrlimit(RLIMIT_FSIZE, &small);
            });
        EXPECT_EQ(failure, "child ended by signal " + std::to_string(SIGXFSZ));
        EXPECT_EQ(readBytes(file), old);
    }
    EXPECT_LE(entries(dir.path()), 2u) << "each killed write left a temporary file of its own";
    ASSERT_TRUE(core::WriteProfileText(file, "S", "K", "2"));
    EXPECT_EQ(readBytes(file), "[S]\r\nK=2\r\n");
    EXPECT_EQ(entries(dir.path()), 1u);
}

// Programs writing one file at the same moment share its one temporary file; every file they
// leave is whole, and no temporary file stays behind.
TEST(ProfileWrite, WritersAtTheSameMomentLeaveAWholeFile) {
    TempDir dir;
    const fs::path file = dir / "A.INI";
    constexpr int kWriters = 4, kWrites = 50;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failed = 0;
            for (int i = 0; i < kWrites; ++i)
                if (!core::WriteProfileText(file, "S", "K" + std::to_string(w), std::string(100, 'a' + w))) ++failed;
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    // A write may have read the file before another's rename and so miss its key, but the file is
    // always one whole write.
    const std::string bytes = readBytes(file);
    ASSERT_TRUE(bytes.starts_with("[S]\r\n")) << bytes;
    std::size_t at = 5;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "cut line at " << at;
        const std::string line = bytes.substr(at, end - at);
        ASSERT_EQ(line.size(), 103u) << line;
        EXPECT_EQ(line.substr(3), std::string(100, line[3])) << line;
        at = end + 2;
    }
    EXPECT_EQ(entries(dir.path()), 1u);
}

// Writes that the settings file cannot take are refused as the profile call refuses them (tried
// as an ordinary user: root may write anything) and leave every byte, mode and entry as it was.
TEST(ProfileWrite, RefusedWritesLeaveTheFileAsItWas) {
    const std::string bytes = "[S]\r\nK=1\r\nOther=keep me\r\n";
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const struct Case {
        const char* what;
        // Makes the file to write at `file`; what it leaves must still be there afterwards.
        std::function<void(const fs::path& dir, const fs::path& file)> prepare;
        std::function<void(const fs::path& dir, const fs::path& file)> check;
    } cases[] = {
        // Settings frozen by their user or an administrator, though the folder would let a new
        // file take its place.
        {"a read-only file",
         [&](const fs::path&, const fs::path& file) {
             writeBytes(file, bytes);
             ::chmod(file.c_str(), 0444);
         },
         [&](const fs::path&, const fs::path& file) {
             EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, readOnly);
             EXPECT_EQ(readBytes(file), bytes);
         }},
        {"a read-only folder",
         [&](const fs::path& dir, const fs::path& file) {
             writeBytes(file, bytes);
             ::chmod(file.c_str(), 0666);
             ::chmod(dir.c_str(), 0555);
         },
         [&](const fs::path&, const fs::path& file) { EXPECT_EQ(readBytes(file), bytes); }},
        // A file that exists but cannot be read must not be replaced by one holding a single key.
        {"a folder in the file's place",
         [&](const fs::path&, const fs::path& file) {
             fs::create_directory(file);
             writeBytes(file / "inside", "x");
             ::chmod(file.c_str(), 0777);
         },
         [&](const fs::path&, const fs::path& file) {
             EXPECT_TRUE(fs::is_directory(file));
             EXPECT_EQ(readBytes(file / "inside"), "x");
         }},
        {"a file this user may write but not read",
         [&](const fs::path&, const fs::path& file) {
             writeBytes(file, bytes);
             ::chmod(file.c_str(), 0222);
         },
         [&](const fs::path&, const fs::path& file) {
             ::chmod(file.c_str(), 0644);
             EXPECT_EQ(readBytes(file), bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir / "A.INI";
        c.prepare(dir.path(), file);
        const std::string failure = profile_test::inChild(
            [&] {
                if (core::WriteProfileText(file, "S", "K", "2")) return std::string("a key was written");
                if (core::WriteProfileText(file, "T", "New", "2")) return std::string("a new section was written");
                return std::string();
            },
            true);
        EXPECT_EQ(failure, "");
        ::chmod(dir.path().c_str(), 0755);
        c.check(dir.path(), file);
        EXPECT_EQ(entries(dir.path()), 1u) << "nothing left beside it";
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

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
    EXPECT_EQ(readBytes(dir / "NEW.INI"), "[Start]\r\nFix=-1\r\n\r\n[DefColor]\r\nBack0=255 255 255\r\n");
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
         "[DefColor]\r\nBack1=255 000 000\r\n\r\n[New]\r\nK=v\r\n"},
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

TEST(ProfileWrite, KeepsTheFileMode) {
    TempDir dir;
    writeBytes(dir / "A.INI", "[S]\r\nK=1\r\n");
    fs::permissions(dir / "A.INI", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(core::WriteProfileText(dir / "A.INI", "S", "K", "2"));
    EXPECT_EQ(fs::status(dir / "A.INI").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ProfileWrite, WritesThroughALinkAndKeepsIt) {
    TempDir dir;
    writeBytes(dir / "REAL.INI", "[S]\r\nK=1\r\n");
    fs::create_symlink(dir / "REAL.INI", dir / "LINK.INI");
    ASSERT_TRUE(core::WriteProfileText(dir / "LINK.INI", "S", "K", "2"));
    EXPECT_TRUE(fs::is_symlink(dir / "LINK.INI"));
    EXPECT_EQ(readBytes(dir / "REAL.INI"), "[S]\r\nK=2\r\n");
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

TEST(ProfileWrite, ReadOnlyFolderFailsAndKeepsTheFile) {
    TempDir dir;
    const fs::path file = dir / "A.INI";
    writeBytes(file, "[S]\r\nK=1\r\n");
    ::chmod(file.c_str(), 0666);
    ::chmod(dir.path().c_str(), 0555);
    std::string failure = profile_test::inChild(
        [&] {
            if (core::WriteProfileText(file, "S", "K", "2")) return std::string("write succeeded");
            return std::string();
        },
        true);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(readBytes(file), "[S]\r\nK=1\r\n");
}

// A settings file that exists but cannot be read must not be replaced by one holding a single key.
TEST(ProfileWrite, UnreadableFileIsNotOverwritten) {
    TempDir dir;
    fs::create_directory(dir / "A.INI");
    writeBytes(dir / "A.INI" / "inside", "x");
    EXPECT_FALSE(core::WriteProfileText(dir / "A.INI", "S", "K", "1"));
    EXPECT_TRUE(fs::is_directory(dir / "A.INI"));
    EXPECT_EQ(readBytes(dir / "A.INI" / "inside"), "x");
}

// The same for a file this user may write but not read: the folder would let a new file in.
TEST(ProfileWrite, AFileThatCannotBeReadIsNotReplaced) {
    TempDir dir;
    const fs::path file = dir / "A.INI";
    writeBytes(file, "[S]\r\nOther=keep me\r\n");
    ::chmod(file.c_str(), 0222);
    std::string failure = profile_test::inChild(
        [&] {
            if (core::WriteProfileText(file, "S", "K", "1")) return std::string("write succeeded");
            return std::string();
        },
        true);
    EXPECT_EQ(failure, "");
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(readBytes(file), "[S]\r\nOther=keep me\r\n");
}

}  // namespace

// The start-at-login entry: the executable's path survives the quoting of a desktop entry, the
// entry is the launcher entry with this executable, and switching writes or removes one file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "core/autostart.h"
#include "core/launcher_entry.h"
#include "profile_test_support.h"

namespace {

namespace fs = std::filesystem;
using profile_test::TempDir;

// How a launcher reads one Exec argument back: the value escapes first, then the quoting, then
// %% as a literal %. Nothing when the value is not exactly one well-formed argument.
std::optional<std::string> launcherReads(const std::string& value) {
    // Two layers are undone in order, value escapes here and quoting below, so one backslash in a
    // path takes four in the value: this pass turns four into two, the quote pass turns two into
    // one.
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            unescaped += value[i];
            continue;
        }
        if (++i == value.size()) return std::nullopt;
        switch (value[i]) {
            case '\\':
                unescaped += '\\';
                break;
            case 's':
                unescaped += ' ';
                break;
            case 'n':
                unescaped += '\n';
                break;
            case 't':
                unescaped += '\t';
                break;
            case 'r':
                unescaped += '\r';
                break;
            // An escape outside this set refuses the whole value. A quote escaped once, as \",
            // fails here; it has to arrive as \\" so that \" is left for the quote pass.
            default:
                return std::nullopt;
        }
    }
    std::string arg;
    if (!unescaped.empty() && unescaped.front() == '"') {
        // The size test matters for a value that is a single quote: front and back would be the
        // same character, and it would pass as an empty argument.
        if (unescaped.size() < 2 || unescaped.back() != '"') return std::nullopt;
        for (std::size_t i = 1; i + 1 < unescaped.size(); ++i) {
            char c = unescaped[i];
            if (c == '\\') {
                c = unescaped[++i];
                // After a backslash, i stands on the escaped character. If that is the last one,
                // the backslash has swallowed the closing quote: in "ab\" the size is 5 and i
                // becomes 4, so the argument is unterminated.
                if (i + 1 == unescaped.size() || std::string_view("\"`$\\").find(c) == std::string_view::npos)
                    return std::nullopt;
            } else if (c == '"' || c == '`' || c == '$') {
                return std::nullopt;  // must have been escaped
            }
            arg += c;
        }
    } else {
        // Without quotes nothing can be escaped, so a single reserved character is enough to
        // refuse the value. The percent sign is not in this set because the next pass deals with
        // it in both forms.
        if (unescaped.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos) return std::nullopt;
        arg = unescaped;
    }
    std::string out;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        if (arg[i] == '%') {
            if (i + 1 == arg.size() || arg[i + 1] != '%') return std::nullopt;  // a field code
            // Steps over the first of the pair so that the append below adds one percent sign:
            // 100%% gives 100%, and %%f gives %f as plain text.
            ++i;
        }
        out += arg[i];
    }
    return out;
}

TEST(DesktopExecArgument, EveryPathComesBackAsTheLauncherReadsIt) {
    const std::string paths[] = {
        "/usr/bin/fusenban",
        "/home/user/My Programs/fusenban",
        "/opt/$HOME/fusenban",
        "/opt/a\"b/`x`/fusenban",
        "/opt/back\\slash/fusenban",
        "/opt/100%/fusenban",
        "/opt/%f%%/fusenban",
        "/opt/tab\there/new\nline/fusenban",
        "/opt/it's (mine) & #1 ~ <> | ; * ?/fusenban",
        "/home/ユーザー/ﾌｾﾝﾊﾞﾝ/fusenban",
    };
    for (const auto& p : paths) {
        const std::string value = core::DesktopExecArgument(p);
        ASSERT_FALSE(value.empty()) << p;
        // A refused value comes back as an empty optional, which is unequal to the path, so
        // malformed quoting fails here just as a wrong path does.
        EXPECT_EQ(launcherReads(value), p) << p << " written as " << value;
        EXPECT_EQ(value.find('\n'), std::string::npos) << "a line break would end the key";
    }
    // A plain path stays as it is; quotes only where needed.
    EXPECT_EQ(core::DesktopExecArgument("/usr/bin/fusenban"), "/usr/bin/fusenban");
    EXPECT_EQ(core::DesktopExecArgument("/a b/c"), "\"/a b/c\"");
}

// The samples are a byte UTF-8 does not use, a lead byte at the end, a three-byte character cut
// short, an overlong slash and a surrogate. Refusal shows as an empty text, not as an error code.
TEST(DesktopExecArgument, TextThatIsNotUtf8CannotBeWritten) {
    for (const std::string bad :
         {"/opt/\xff/fusenban", "/opt/\xc3", "/opt/\xe3\x81/x", "/opt/\xc0\xaf", "/opt/\xed\xa0\x80"})
        EXPECT_EQ(core::DesktopExecArgument(bad), "") << bad;
}

// What a desktop entry cannot hold is refused rather than written into it: an "=" in the name of
// the program (read as an assignment), and control characters that have no escape.
TEST(AutostartEntry, PathsAnEntryCannotHoldAreRefused) {
    struct Case {
        const char* what;
        std::string executable;
        std::string workingDir;
    };
    // The literal with \x01 is split in two because a hex escape takes in every hex digit after
    // it, and the b that follows is one.
    const Case cases[] = {
        {"= in the program's path", "/opt/a=b/fusenban", ""},
        {"= in the program's name", "/opt/x/fusen=ban", ""},
        {"a control character in the program's path",
         "/opt/a\x01"
         "b/fusenban",
         ""},
        {"an escape character in the program's path", "/opt/\x1B[31m/fusenban", ""},
        {"DEL in the program's path", "/opt/a\x7F/fusenban", ""},
        {"a control character in the folder", "/opt/copy/fusenban", "/home/u/\x07memos"},
        {"DEL in the folder", "/opt/copy/fusenban", "/home/u/\x7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::AutostartEntry(c.executable, c.workingDir), "") << c.what;
        // A fresh folder for each case, so the check that no file exists cannot be upset by an
        // earlier case.
        TempDir config;
        const auto r =
            core::SwitchAutostart(core::Autostart::On, c.executable, config / "fusenban.desktop", c.workingDir);
        EXPECT_EQ(r.outcome, core::AutostartOutcome::Failed) << c.what;
        EXPECT_EQ(r.error, std::errc::illegal_byte_sequence) << c.what;
        EXPECT_FALSE(fs::exists(config / "fusenban.desktop")) << c.what;
    }
    // "=" is only forbidden in the program: a folder or an argument may hold it.
    EXPECT_NE(core::AutostartEntry("/opt/copy/fusenban", "/home/u/a=b").find("\nPath=/home/u/a=b\n"),
              std::string::npos);
    // The quoting function itself lets "=" through, even unquoted. The refusal in the cases above
    // therefore comes from AutostartEntry.
    EXPECT_EQ(core::DesktopExecArgument("--x=1"), "--x=1");
}

TEST(AutostartEntry, IsTheLauncherEntryStartingThisExecutable) {
    const std::string entry = core::AutostartEntry("/opt/my apps/fusenban");
    std::istringstream launcher{std::string(core::kLauncherEntry)}, written(entry);
    std::string a, b;
    bool sawExec = false;
    // Both texts are read in step, so a line that is added, dropped or reordered before the end of
    // the launcher entry shows up as a mismatch. Exec is the one line allowed to differ.
    while (std::getline(launcher, a)) {
        ASSERT_TRUE(std::getline(written, b)) << "missing after " << a;
        if (a.starts_with("Exec=")) {
            EXPECT_EQ(b, "Exec=\"/opt/my apps/fusenban\"");
            sawExec = true;
        } else {
            EXPECT_EQ(b, a);
        }
    }
    // Without this, a launcher entry that had lost its Exec line would pass the loop with the
    // command unchecked.
    EXPECT_TRUE(sawExec);
    ASSERT_TRUE(std::getline(written, b));
    EXPECT_EQ(b, "X-GNOME-Autostart-enabled=true");
    EXPECT_FALSE(std::getline(written, b)) << b;
    EXPECT_NE(entry.find("\nName=ﾌｾﾝﾊﾞﾝ\n"), std::string::npos);
    EXPECT_EQ(core::AutostartEntry("/opt/\xff/fusenban"), "");
}

// A portable copy keeps its memos where it was started, so it is started there at login too; an
// installed copy finds its data folder itself.
TEST(AutostartEntry, APortableCopyStartsInTheFolderItWasSwitchedOnIn) {
    const std::string entry = core::AutostartEntry("/opt/copy/fusenban", "/home/u/メモ\\帳");
    // The folder in the literal holds one backslash and the entry holds two: Path gets the value
    // escapes but no quoting, unlike Exec.
    EXPECT_NE(entry.find("\nExec=/opt/copy/fusenban\nPath=/home/u/メモ\\\\帳\n"), std::string::npos) << entry;
    EXPECT_EQ(core::AutostartEntry("/opt/copy/fusenban").find("Path="), std::string::npos);
    EXPECT_EQ(core::AutostartEntry("/opt/copy/fusenban", "/home/\xff"), "");

    TempDir portable, start;
    // The current folder belongs to the whole process, so it is put back below for the tests that
    // follow. The checks in between are EXPECTs, which let the test run on to that line even when
    // they fail.
    const fs::path back = fs::current_path();
    fs::current_path(start.path());
    // The answer is the folder the process stands in, not the one passed in. The argument decides
    // whether there is an answer: a folder that does not exist gives an empty path.
    EXPECT_EQ(core::AutostartWorkingDirectory(portable.path()), start.path());
    EXPECT_EQ(core::AutostartWorkingDirectory(portable / "not-there"), fs::path());
    fs::current_path(back);

    TempDir config;
    const fs::path file = config / "fusenban.desktop";
    ASSERT_EQ(core::SwitchAutostart(core::Autostart::On, "/opt/copy/fusenban", file, "/home/u/my memos").outcome,
              core::AutostartOutcome::Written);
    EXPECT_NE(fusen_test::readBytes(file).find("\nPath=/home/u/my memos\n"), std::string::npos);
    // Zero means the validator ran and accepted the file. The tool has to be installed, since a
    // command the shell cannot find gives a nonzero status too.
    EXPECT_EQ(std::system(("desktop-file-validate '" + file.string() + "'").c_str()), 0);
}

// Folders are listed as well as files, by relative path, so comparing the whole set also catches a
// stray temporary file left beside the entry.
std::set<std::string> filesUnder(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(fs::relative(e.path(), dir).string());
    return names;
}

TEST(SwitchAutostart, OnWritesTheEntryOffRemovesIt) {
    TempDir config;
    // The autostart folder does not exist yet, so the first switch to On has to create it.
    const fs::path entry = config / "autostart" / "fusenban.desktop";
    const fs::path exe = "/opt/fusen ban/bin/fusenban";

    auto r = core::SwitchAutostart(core::Autostart::On, exe, entry);
    ASSERT_EQ(r.outcome, core::AutostartOutcome::Written) << r.error.message();
    EXPECT_EQ(fusen_test::readBytes(entry), core::AutostartEntry(exe));
    EXPECT_EQ(filesUnder(config), (std::set<std::string>{"autostart", "autostart/fusenban.desktop"}));
    // Zeroed first, so that if stat fails the mode reads 0 and the check below fails. The mask
    // drops the file type bits and keeps the permissions.
    struct stat st {};
    ::stat(entry.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // The desktop's own checker accepts it.
    EXPECT_EQ(std::system(("desktop-file-validate '" + entry.string() + "'").c_str()), 0);

    // Switched on again from another place, it starts that one.
    r = core::SwitchAutostart(core::Autostart::On, "/usr/bin/fusenban", entry);
    EXPECT_EQ(r.outcome, core::AutostartOutcome::Written);
    EXPECT_EQ(fusen_test::readBytes(entry), core::AutostartEntry("/usr/bin/fusenban"));
    EXPECT_EQ(filesUnder(config), (std::set<std::string>{"autostart", "autostart/fusenban.desktop"}));

    // The file now starts /usr/bin/fusenban while exe names another program, and it is still
    // removed: Off goes by the entry's path, not by what the entry starts.
    EXPECT_EQ(core::SwitchAutostart(core::Autostart::Off, exe, entry).outcome, core::AutostartOutcome::Removed);
    EXPECT_EQ(filesUnder(config), (std::set<std::string>{"autostart"}));
    // Switching off twice is not a failure; the second call reports that there was nothing to
    // remove.
    EXPECT_EQ(core::SwitchAutostart(core::Autostart::Off, exe, entry).outcome, core::AutostartOutcome::WasOff);
}

TEST(SwitchAutostart, FailuresChangeNothing) {
    TempDir config;
    // A plain file under the folder's name blocks the write for root as well, which a read-only
    // folder would not do.
    fusen_test::writeBytes(config / "autostart", "a file where the folder should be");
    auto r = core::SwitchAutostart(core::Autostart::On, "/usr/bin/fusenban", config / "autostart" / "fusenban.desktop");
    EXPECT_EQ(r.outcome, core::AutostartOutcome::Failed);
    EXPECT_TRUE(r.error);

    // The folder is empty, and a plain filesystem remove would delete an empty folder, so this
    // shows that Off does not take it for an entry.
    fs::create_directories(config / "other" / "fusenban.desktop");  // a folder in the entry's place
    r = core::SwitchAutostart(core::Autostart::Off, "/usr/bin/fusenban", config / "other" / "fusenban.desktop");
    EXPECT_EQ(r.outcome, core::AutostartOutcome::Failed);
    EXPECT_TRUE(fs::is_directory(config / "other" / "fusenban.desktop"));

    r = core::SwitchAutostart(core::Autostart::On, "/opt/\xff/fusenban", config / "new" / "fusenban.desktop");
    EXPECT_EQ(r.outcome, core::AutostartOutcome::Failed);
    EXPECT_EQ(r.error, std::errc::illegal_byte_sequence);
    // The path is refused before anything is created, so not even the parent folder appears.
    EXPECT_FALSE(fs::exists(config / "new"));

    EXPECT_EQ(filesUnder(config), (std::set<std::string>{"autostart", "other", "other/fusenban.desktop"}));
}

}  // namespace

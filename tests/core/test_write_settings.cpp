// Several settings written as one replacement of the settings file: the same bytes as writing
// them one by one, with one temporary file and one rename.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

#include "core/settings_file.h"
#include "core/settings_keys.h"
#include "profile_test_support.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"

namespace {

using profile_test::readBytes;
using profile_test::TempDir;
using profile_test::writeBytes;
namespace fs = std::filesystem;

std::vector<core::SettingId> everyKey() {
    std::vector<core::SettingId> ids;
    for (const auto& k : core::SettingKeys()) ids.push_back(k.id);
    return ids;
}

// Values unlike every default, of every kind, so that each key changes the file.
void changeEverything(core::Settings& s) {
    for (const auto& k : core::SettingKeys())
        core::VisitSetting(
            k, s,
            core::Overloaded{[](std::int16_t& v) { v = -7; }, [&](std::string& v) { v = sjis::lit("新") + k.key; },
                             [](std::int32_t& v) { v = 1234; }});
}

// What a user's file may hold besides the program's keys.
const std::string& untidyFile() {
    static const std::string bytes = sjis::lit(
        "; 設定ファイル\r\n"
        "[Start]\r\n"
        "waku = 2\r\n"   // a key in another case, blanks around '='
        "Mine=kept\r\n"  // a key the program does not know
        "no equals sign here\r\n"
        "\r\n"
        "[Other]\r\n"
        "Font=not this one\r\n"
        "[Default]\r\n"
        "Nokori=\"あと@日\"\r\n"  // quoted
        "\r\n\r\n"
        "[Default]\r\n"  // a second section of the same name is never used
        "Keika=x\r\n"
        "[DefColor]\n"         // a line ending in LF alone
        "Back3=300 000 000");  // and no line end at the very end
    return bytes;
}

struct Batch {
    const char* what;
    std::vector<core::SettingId> keys;
};

std::vector<Batch> batches() {
    std::vector<core::SettingId> all = everyKey();
    std::vector<core::SettingId> reversed(all.rbegin(), all.rend());
    return {{"every key in table order", all},
            {"every key backwards", reversed},
            {"a few keys", {core::keys::DefColor::Name(8), core::keys::Start::Waku, core::keys::Default::Save}}};
}

TEST(WriteSettings, GivesTheFileThatWritingOneByOneGives) {
    for (const std::optional<std::string>& before :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>(untidyFile())}) {
        for (const Batch& batch : batches()) {
            TempDir dir;
            fusen_test::FixedProgram one, all;
            one.program.iniPath = dir / "one.ini";
            all.program.iniPath = dir / "all.ini";
            if (before) {
                writeBytes(one.program.iniPath, *before);
                writeBytes(all.program.iniPath, *before);
            }
            changeEverything(one.program.settings);
            changeEverything(all.program.settings);

            for (const auto& k : batch.keys) ASSERT_TRUE(core::WriteSetting(one.program, k));
            ASSERT_TRUE(core::WriteSettings(all.program, batch.keys));

            const std::string expected = readBytes(one.program.iniPath);
            EXPECT_EQ(readBytes(all.program.iniPath), expected) << batch.what << (before ? " on a file" : "");
            // The unknown lines are still there.
            if (before == untidyFile()) {
                EXPECT_NE(expected.find("Mine=kept\r\n"), std::string::npos);
                EXPECT_NE(expected.find("Font=not this one\r\n"), std::string::npos);
                EXPECT_NE(expected.find(sjis::lit("; 設定ファイル\r\n")), std::string::npos);
            }
        }
    }
}

// Counts what happens to the entries of a folder.
class FolderWatch {
public:
    explicit FolderWatch(const fs::path& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_DELETE);
    }
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    struct Counts {
        int created = 0, renamedIn = 0, modified = 0;
    };
    Counts take() {
        Counts c;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->mask & IN_CREATE) ++c.created;
                if (e->mask & IN_MOVED_TO) ++c.renamedIn;
                if (e->mask & IN_MODIFY) ++c.modified;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return c;
    }

private:
    int fd_;
};

TEST(WriteSettings, OneTemporaryFileAndOneRenameOrNothingWhenNothingChanges) {
    TempDir dir;
    fusen_test::FixedProgram f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    writeBytes(f.program.iniPath, untidyFile());
    changeEverything(f.program.settings);
    FolderWatch watch(dir);
    ASSERT_TRUE(watch.ok());

    ASSERT_TRUE(core::WriteSettings(f.program, everyKey()));
    FolderWatch::Counts c = watch.take();
    EXPECT_EQ(c.created, 1);    // the temporary file
    EXPECT_EQ(c.renamedIn, 1);  // renamed over the settings file
    const std::string written = readBytes(f.program.iniPath);

    // The same values again: the file already says so and is left alone.
    ASSERT_TRUE(core::WriteSettings(f.program, everyKey()));
    c = watch.take();
    EXPECT_EQ(c.created + c.renamedIn + c.modified, 0);
    EXPECT_EQ(readBytes(f.program.iniPath), written);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
}

TEST(WriteSettings, RefusesWhatItCannotDoWithoutTouchingTheFile) {
    TempDir dir;
    fusen_test::FixedProgram f;
    f.program.iniPath = dir / "FUSENBAN.INI";
    writeBytes(f.program.iniPath, untidyFile());
    changeEverything(f.program.settings);

    // A key out of the table is found before anything is written.
    std::vector<core::SettingId> keys = everyKey();
    keys.push_back(core::SettingId{200});
    EXPECT_THROW(core::WriteSettings(f.program, keys), std::logic_error);
    EXPECT_EQ(readBytes(f.program.iniPath), untidyFile());

    // A settings file that cannot be read (here a folder in its place) is never replaced.
    f.program.iniPath = dir / "folder.ini";
    fs::create_directory(f.program.iniPath);
    EXPECT_FALSE(core::WriteSettings(f.program, everyKey()));
    EXPECT_TRUE(fs::is_directory(f.program.iniPath));

    // A settings file made read-only keeps its bytes (checked as an ordinary user: root may write
    // anything).
    f.program.iniPath = dir / "frozen.ini";
    writeBytes(f.program.iniPath, untidyFile());
    fs::permissions(f.program.iniPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string failure = profile_test::inChild(
        [&]() -> std::string { return core::WriteSettings(f.program, everyKey()) ? "written" : ""; }, true);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(readBytes(f.program.iniPath), untidyFile());

    // No path: nothing to write to.
    f.program.iniPath.clear();
    EXPECT_FALSE(core::WriteSettings(f.program, everyKey()));
}

}  // namespace

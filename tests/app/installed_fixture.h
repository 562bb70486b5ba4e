// An installed copy of the program (a staged install, or a Debian package unpacked) started as a
// desktop would start it, by an ordinary user on a fresh home folder: the installed tree is
// read-only for that user, the current directory is the home folder, HOME and the XDG variables
// point into the test's own folder. When the tests run as root the program runs as the user
// nobody, since root may write anywhere and every copy would look portable to it.
#pragma once

#include <grp.h>
#include <pwd.h>

#include <QImage>
#include <fstream>
#include <map>
#include <regex>

#include "core/autostart.h"
#include "core/data_file.h"
#include "core/paths.h"
#include "customcontrol/control_host.h"
#include "platform/qt/program_icon.h"
#include "sjis/sjis.h"
#include "tests/app/e2e_fixture.h"
#include "tests/app/e2e_screen.h"
#include "tests/support/scoped_env.h"

namespace fusen_test {

// Every file of a tree (relative paths) with its size, to see that nothing changed in it.
inline std::map<std::string, std::uintmax_t> treeOf(const fs::path& root, const fs::path& leaveOut = {}) {
    std::map<std::string, std::uintmax_t> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!leaveOut.empty() && it->path() == leaveOut) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) files[fs::relative(it->path(), root).string()] = it->file_size(ec);
    }
    return files;
}

inline std::set<std::string> namesOf(const std::map<std::string, std::uintmax_t>& tree) {
    std::set<std::string> names;
    for (const auto& [name, size] : tree) names.insert(name);
    return names;
}

// What an installed program consists of, as paths below its prefix (regular expressions).
inline const std::vector<std::string>& installedParts() {
    static const std::vector<std::string> parts = {
        "bin/fusenban",
        "lib/([^/]+/)?fusenban/libFONT\\.so",
        "share/applications/fusenban\\.desktop",
        "share/icons/hicolor/16x16/apps/fusenban\\.png",
        "share/icons/hicolor/32x32/apps/fusenban\\.png",
        "share/icons/hicolor/48x48/apps/fusenban\\.png",
        "share/icons/hicolor/64x64/apps/fusenban\\.png",
        "share/icons/hicolor/128x128/apps/fusenban\\.png",
        "share/icons/hicolor/256x256/apps/fusenban\\.png",
        "share/metainfo/[^/]+\\.metainfo\\.xml",
        "share/man/man1/fusenban\\.1\\.gz",
        "share/man/ja/man1/fusenban\\.1\\.gz",
        "share/doc/fusenban/copyright",
        "share/fusenban/help/contexts\\.txt",
        "share/fusenban/help/control_bar\\.md",
    };
    return parts;
}

// The parts missing from a list of paths below the prefix.
inline std::vector<std::string> missingParts(const std::set<std::string>& paths) {
    std::vector<std::string> missing;
    for (const auto& part : installedParts()) {
        const std::regex re(part);
        if (std::none_of(paths.begin(), paths.end(), [&](const std::string& p) { return std::regex_match(p, re); }))
            missing.push_back(part);
    }
    return missing;
}

// The value of a key of a desktop entry's main group.
inline std::string desktopKey(const fs::path& entry, const std::string& key) {
    std::ifstream in(entry);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    return {};
}

inline constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

class InstalledProgram : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        if (::geteuid() == 0) {
            uid_ = 65534;
            gid_ = 65534;
        } else {
            uid_ = ::geteuid();
            gid_ = ::getegid();
        }
        home_ = dir_ / "home";
        fs::create_directories(home_);
        fs::create_directories(dir_ / "user-run");
        fs::permissions(dir_ / "user-run", fs::perms::owner_all);
        for (const fs::path& p : {home_, dir_ / "user-run"}) ASSERT_EQ(::chown(p.c_str(), uid_, gid_), 0) << p;
        env_.emplace_back("HOME", home_.string());
        env_.emplace_back("XDG_RUNTIME_DIR", (dir_ / "user-run").string());
        env_.emplace_back("XDG_CACHE_HOME", (home_ / ".cache").string());
        // A desktop session has its bus. Without one, Qt's attempt to reach it would start
        // dbus-launch, which leaves its own file in the home folder and a daemon running.
        env_.emplace_back("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir_ / "no-session-bus").string());
    }

    // The XDG data and configuration folders: given, or the defaults below the home folder.
    void useXdgFolders(bool set) {
        if (set) {
            dataBase_ = home_ / "xdg data";
            configBase_ = home_ / "xdg config";
            env_.emplace_back("XDG_DATA_HOME", dataBase_.string());
            env_.emplace_back("XDG_CONFIG_HOME", configBase_.string());
        } else {
            dataBase_ = home_ / ".local" / "share";
            configBase_ = home_ / ".config";
            env_.emplace_back("XDG_DATA_HOME", std::nullopt);
            env_.emplace_back("XDG_CONFIG_HOME", std::nullopt);
        }
    }

    static Places sorted(Places p) {
        std::sort(p.begin(), p.end());
        return p;
    }

    // `cmake --install` of the build into a staging prefix (with a blank in its name, as a
    // user's folder may have); its bin folder.
    fs::path installTree() {
        const fs::path prefix = dir_ / "staged copy";
        const std::string command = std::string("'") + FUSEN_CMAKE_COMMAND + "' --install '" + FUSEN_BUILD_DIR +
                                    "' --prefix '" + prefix.string() + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return prefix / "bin";
    }

    // No one but root may change anything below `root` any more.
    static void makeReadOnly(const fs::path& root) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (!it->is_symlink()) fs::permissions(it->path(), kAnyWrite, fs::perm_options::remove, ec);
        fs::permissions(root, kAnyWrite, fs::perm_options::remove, ec);
    }

    // The program as the user, in `cwd`, with the user's environment (and `extra` on top).
    Process startAsUser(const fs::path& exe, const std::vector<std::string>& args, const fs::path& cwd) {
        std::vector<std::unique_ptr<ScopedEnv>> scoped;
        for (const auto& [name, value] : env_) scoped.push_back(std::make_unique<ScopedEnv>(name, value));
        std::vector<std::string> argv;
        if (::geteuid() == 0)
            argv = {"setpriv", "--reuid=" + std::to_string(uid_), "--regid=" + std::to_string(gid_), "--clear-groups",
                    "--"};
        argv.push_back(exe.string());
        argv.insert(argv.end(), args.begin(), args.end());
        const fs::path back = fs::current_path();
        fs::current_path(cwd);
        Process p(argv);
        fs::current_path(back);
        return p;
    }

    // A short run to its end, as the user; the exit status (-1 when it had to be killed).
    int runAsUser(const fs::path& exe, const std::vector<std::string>& args, const fs::path& cwd) {
        Process p = startAsUser(exe, args, cwd);
        const auto status = p.wait(20s);
        if (!status || !WIFEXITED(*status)) return -1;
        return WEXITSTATUS(*status);
    }

    void chownToUser(const fs::path& p) { EXPECT_EQ(::chown(p.c_str(), uid_, gid_), 0) << p; }

    // Everything a first day with the installed program does, from its bin folder `bin` below
    // `root` (which must not change).
    void firstDayOfAnInstalledCopy(const fs::path& root, const fs::path& bin) {
        const fs::path exe = bin / "fusenban";
        const fs::path prefix = bin.parent_path();
        ASSERT_TRUE(fs::exists(exe));
        ASSERT_FALSE(fs::exists(bin / customcontrol::kFontLibraryFile)) << "the library belongs in its private folder";
        makeReadOnly(root);
        const auto installed = treeOf(root);
        const fs::path dataDir = dataBase_ / "fusenban", configDir = configBase_ / "fusenban";

        // Started from the menu: the home folder is the current directory. The bar appears.
        program_ = startAsUser(exe, {}, home_);
        auto windows = waitForWindows(1, 20s);
        ASSERT_EQ(windows.size(), 1u) << "the bar alone, and no message about the FONT library";
        const WindowBox bar = windows[0];

        // The window class is the one the launcher entry names, so the desktop can tell the
        // launcher's program by its windows.
        const std::string wmClass = run("xprop -id " + bar.id + " WM_CLASS 2>/dev/null");
        const std::string startupClass = desktopKey(prefix / "share/applications/fusenban.desktop", "StartupWMClass");
        ASSERT_FALSE(startupClass.empty());
        EXPECT_NE(wmClass.find(", \"" + startupClass + "\""), std::string::npos) << wmClass;

        // The FONT library is loaded from the private folder of this copy.
        const std::string maps = readBytes("/proc/" + std::to_string(program_.pid()) + "/maps");
        const fs::path library = customcontrol::FontLibraryFile(bin);
        EXPECT_EQ(library.parent_path(), core::PrivateLibraryDirectory(bin));
        EXPECT_NE(maps.find(library.string()), std::string::npos) << "libFONT.so of " << library << " not mapped";

        // The data folder was made and the memos file lies in it.
        EXPECT_TRUE(fs::is_directory(dataDir));
        EXPECT_TRUE(fs::is_directory(configDir));

        // The very first start wrote a starter palette, and the editor shows it: the text box in
        // the soft yellow of scheme 1, the swatches of the other named schemes beside it.
        EXPECT_NE(readBytes(configDir / "FUSENBAN.INI").find(sjis::lit("Name1=黄色\r\n")), std::string::npos);
        run("xdotool mousemove " + std::to_string(bar.x + bar.height / 2) + " " +
            std::to_string(bar.y + bar.height / 2) + " sleep 0.2 click 1");
        const auto editor = waitForWindowNamed("^編集$", true, 10s);
        ASSERT_TRUE(editor) << "the new-memo button opens the editor";
        std::this_thread::sleep_for(500ms);
        const auto count = [&](int r, int g, int b) {
            return countPixels(editor->x, editor->y, editor->width, editor->height, isColour(r, g, b));
        };
        EXPECT_GT(count(255, 255, 160), 5000) << "the text box in scheme 1's yellow";
        EXPECT_GT(count(180, 230, 255), 50) << "the swatch 水色";
        EXPECT_GT(count(255, 200, 220), 50) << "the swatch 桃色";
        run("xdotool key Escape");
        EXPECT_FALSE(waitForWindowNamed("^編集$", false, 10s));

        // A second start from the menu (from / this time) ends silently.
        EXPECT_EQ(runAsUser(exe, {}, "/"), 0);
        EXPECT_EQ(programWindows().size(), 1u);

        // Moving the bar is a setting: it lands in the configuration folder.
        const int gx = bar.x + bar.width - 8, gy = bar.y + bar.height / 2;
        run("xdotool mousemove " + std::to_string(gx) + " " + std::to_string(gy) + " sleep 0.2 mousedown 1 sleep 0.2 " +
            "mousemove " + std::to_string(gx + 40) + " " + std::to_string(gy + 60) + " sleep 0.1 mousemove " +
            std::to_string(gx + 80) + " " + std::to_string(gy + 120) + " sleep 0.3 mouseup 1 sleep 0.3");
        const Places barMoved = {{bar.x + 80, bar.y + 120}};
        EXPECT_EQ(waitForPlaces(barMoved, 10s), barMoved);
        for (int i = 0; i < 50 && !fs::exists(configDir / "FUSENBAN.INI"); ++i) std::this_thread::sleep_for(100ms);
        terminate();

        // The memos file and the data folder's lock in the data folder, the settings in the
        // configuration folder, nothing anywhere else: not in the home folder, not in the
        // installed tree.
        const auto dataRel = fs::relative(dataDir, home_), configRel = fs::relative(configDir, home_);
        const std::set<std::string> userFiles = {(dataRel / "FUSENBAN.DAT").string(),
                                                 (dataRel / core::kFolderLockName).string(),
                                                 (configRel / "FUSENBAN.INI").string()};
        EXPECT_EQ(namesOf(treeOf(home_, home_ / ".cache")), userFiles);
        const std::string ini = readBytes(configDir / "FUSENBAN.INI");
        EXPECT_TRUE(ini.find("\nTop=") != std::string::npos && ini.find("\nLeft=") != std::string::npos) << ini;
        EXPECT_EQ(treeOf(root), installed);

        // Memos of the data folder come back, whatever lies in the current directory.
        const std::vector<core::MemoRecord> memos = {memo(3000, 3000, "データフォルダのメモ", 0xA0FFFFu),
                                                     memo(6000, 4500, "二枚目", 0xA0FFA0u)};
        writeBytes(dataDir / "FUSENBAN.DAT", fileOf(memos));
        const std::string decoy = fileOf({memo(9000, 9000, "ホームのメモ", 0xC8C8FFu)});
        writeBytes(home_ / "FUSENBAN.DAT", decoy);
        chownToUser(home_ / "FUSENBAN.DAT");
        // The bar comes back where it was moved to: its settings were read from there too.
        program_ = startAsUser(exe, {}, home_);
        ASSERT_EQ(placesOf(waitForWindows(3, 20s)), sorted({barMoved[0], {200, 200}, {400, 300}}));
        run("xdotool mousemove 210 210 sleep 0.2 mousedown 1 sleep 0.2 mousemove 230 220 sleep 0.1 "
            "mousemove 250 230 sleep 0.3 mouseup 1 sleep 0.3");
        const Places memoMoved = sorted({barMoved[0], {240, 220}, {400, 300}});
        EXPECT_EQ(waitForPlaces(memoMoved, 10s), memoMoved);

        // The help installed with the program opens at the bar's topic.
        run("xdotool mousemove " + std::to_string(barMoved[0].first + bar.width - 8) + " " +
            std::to_string(barMoved[0].second + bar.height / 2) + " sleep 0.2 click 1 sleep 0.5 key F1");
        std::vector<WindowBox> viewers;
        for (int i = 0; i < 150 && (viewers = windowsNamed("ヘルプ")).empty(); ++i) std::this_thread::sleep_for(100ms);
        ASSERT_EQ(viewers.size(), 1u) << "no help viewer";
        EXPECT_EQ(run("xdotool getwindowname " + viewers[0].id), "ﾌｾﾝﾊﾞﾝ ヘルプ - コントロール画面\n");
        terminate();
        std::vector<core::MemoRecord> saved = memos;
        saved[0].Left = 240 * kTpp;
        saved[0].Top = 220 * kTpp;
        EXPECT_EQ(readBytes(dataDir / "FUSENBAN.DAT"), fileOf(saved));
        EXPECT_EQ(readBytes(home_ / "FUSENBAN.DAT"), decoy);
        std::filesystem::remove(home_ / "FUSENBAN.DAT");
        EXPECT_EQ(namesOf(treeOf(home_, home_ / ".cache")), userFiles);

        // Start at login: on writes exactly one file, pointing at this executable; off takes it
        // away again. Neither needs a display.
        ScopedEnv noDisplay("DISPLAY", std::nullopt);
        const auto before = treeOf(home_, home_ / ".cache");
        EXPECT_EQ(runAsUser(exe, {"--autostart", "on"}, home_), 0);
        const fs::path entry = configBase_ / "autostart" / "fusenban.desktop";
        auto after = namesOf(treeOf(home_, home_ / ".cache"));
        auto expectedAfter = namesOf(before);
        expectedAfter.insert(fs::relative(entry, home_).string());
        EXPECT_EQ(after, expectedAfter);
        EXPECT_EQ(desktopKey(entry, "Exec"), core::DesktopExecArgument(fs::canonical(exe).string()));
        EXPECT_EQ(desktopKey(entry, "Path"), "") << "an installed copy finds its data folder itself";
        EXPECT_EQ(std::system(("desktop-file-validate '" + entry.string() + "'").c_str()), 0);
        EXPECT_EQ(runAsUser(exe, {"--autostart", "off"}, home_), 0);
        EXPECT_EQ(treeOf(home_, home_ / ".cache"), before);
        EXPECT_EQ(treeOf(root), installed);
    }

    // The installed icons are the program's icon, rendered at their sizes.
    static void expectIconsOfTheProgram(const fs::path& prefix) {
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            QImage icon(QString::fromStdString((prefix / "share/icons/hicolor" / name / "apps/fusenban.png").string()));
            ASSERT_FALSE(icon.isNull()) << name;
            EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32), platform::ProgramIconImage(size)) << name;
        }
    }

    uid_t uid_ = 0;
    gid_t gid_ = 0;
    fs::path home_, dataBase_, configBase_;
    std::vector<std::pair<const char*, std::optional<std::string>>> env_;
};

}  // namespace fusen_test

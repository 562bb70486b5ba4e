#include "core/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace core {
namespace {

std::filesystem::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// An XDG base folder: the variable when it holds an absolute path (a relative one is invalid and
// to be ignored), else the default below the home folder; empty without a home folder.
std::filesystem::path xdgBase(const char* variable, const char* underHome) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return xdg;
    std::filesystem::path home = homeDirectory();
    if (home.empty()) return {};
    return home / underHome;
}

// Creates every missing folder of `dir` with mode 0700, as the base-directory rules ask for the
// user's own folders. An existing folder keeps its mode.
std::error_code createPrivateDirectories(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return {};
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return std::error_code(errno, std::generic_category());
    }
    if (!std::filesystem::is_directory(dir, ec)) return ec ? ec : std::make_error_code(std::errc::not_a_directory);
    return {};
}

}  // namespace

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

std::filesystem::path PrivateLibraryDirectory(const std::filesystem::path& programDir) {
    return (programDir / FUSEN_LIBRARY_FROM_BIN).lexically_normal();
}

std::filesystem::path InstalledDataDirectory(const std::filesystem::path& programDir) {
    return (programDir / FUSEN_DATA_FROM_BIN).lexically_normal();
}

bool IsPortableCopy(const std::filesystem::path& programDir) {
    std::error_code ec;
    return !programDir.empty() && std::filesystem::is_directory(programDir, ec) &&
           ::access(programDir.c_str(), W_OK | X_OK) == 0 &&
           !std::filesystem::exists(programDir / kInstalledMarkName, ec);
}

std::filesystem::path UserConfigDirectory() {
    std::filesystem::path base = xdgBase("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base / "fusenban";
}

std::filesystem::path UserDataDirectory() {
    std::filesystem::path base = xdgBase("XDG_DATA_HOME", ".local/share");
    return base.empty() ? base : base / "fusenban";
}

std::filesystem::path UserAutostartFile() {
    std::filesystem::path base = xdgBase("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base / "autostart" / "fusenban.desktop";
}

std::filesystem::path EnterDataDirectory(const std::filesystem::path& programDir, std::error_code& error) {
    error.clear();
    if (IsPortableCopy(programDir)) {
        // A current directory whose name cannot be had (removed meanwhile) is still the one.
        std::error_code ec;
        std::filesystem::path here = std::filesystem::current_path(ec);
        return ec ? std::filesystem::path(".") : here;
    }
    const std::filesystem::path dir = UserDataDirectory();
    if (dir.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return {};
    }
    if ((error = createPrivateDirectories(dir))) return {};
    std::filesystem::current_path(dir, error);
    if (error) return {};
    return dir;
}

std::vector<std::filesystem::path> HelpFolders(const std::filesystem::path& programDir) {
    // Found relative to the executable, so that a relocated installation finds it too.
    return {programDir / "help", InstalledDataDirectory(programDir) / "help"};
}

}  // namespace core

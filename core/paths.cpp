#include "core/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace core {
namespace {

std::filesystem::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

std::filesystem::path UserConfigDirectory() {
    // A relative XDG_CONFIG_HOME is invalid and to be ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "fusenban";
    std::filesystem::path home = homeDirectory();
    if (home.empty()) return {};
    return home / ".config" / "fusenban";
}

std::vector<std::filesystem::path> HelpFolders(const std::filesystem::path& programDir) {
    // FUSEN_INSTALLED_HELP is where the installation puts the help, relative to the folder the
    // executable is installed in, so that a relocated installation finds it too.
    return {programDir / "help", (programDir / FUSEN_INSTALLED_HELP).lexically_normal()};
}

}  // namespace core

// Where the program's files live: the executable's own folder and the user's folders.
#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

namespace core {

// The folder that holds the running executable (from /proc/self/exe); empty when unknown.
std::filesystem::path ExecutableDirectory();

// The private library folder of an installed copy (lib/fusenban or lib/<arch>/fusenban beside its
// bin folder), where the FONT library lies when it is not beside the program.
std::filesystem::path PrivateLibraryDirectory(const std::filesystem::path& programDir);

// The folder of the read-only data an installed copy ships (share/fusenban beside its bin folder).
std::filesystem::path InstalledDataDirectory(const std::filesystem::path& programDir);

// A copy of the program that may write into its own folder (built or unpacked in place) is a
// portable copy: it keeps its settings beside itself and its memos in the current directory.
// Any other copy counts as installed and keeps them in the user's folders below, and so does a
// copy whose folder holds the file kInstalledMarkName (the copy scripts/run.sh builds: the user's
// settings must outlive the build folder).
inline constexpr const char* kInstalledMarkName = "fusenban-installed";
bool IsPortableCopy(const std::filesystem::path& programDir);

// The user's configuration folder of the program, $XDG_CONFIG_HOME/fusenban (default
// ~/.config/fusenban): the settings file's place when the program's folder cannot be written.
// Empty when there is no home folder.
std::filesystem::path UserConfigDirectory();

// The user's data folder of the program, $XDG_DATA_HOME/fusenban (default
// ~/.local/share/fusenban): the memos, the deletion log and the phrase file of an installed copy.
// Empty when there is no home folder.
std::filesystem::path UserDataDirectory();

// The start-at-login entry of the desktop, $XDG_CONFIG_HOME/autostart/fusenban.desktop (default
// ~/.config/autostart/fusenban.desktop). Empty when there is no home folder.
std::filesystem::path UserAutostartFile();

// The data folder of this run, entered as the current directory before any file is opened: a
// portable copy stays where it was started; an installed copy enters UserDataDirectory(),
// creating it (missing folders with mode 0700). Returns the folder now current (absolute, or "."
// for a portable copy whose current directory has no name any more), or an empty path with
// `error` set (and the current directory unchanged) when an installed copy cannot have its folder.
std::filesystem::path EnterDataDirectory(const std::filesystem::path& programDir, std::error_code& error);

// The folders where the program looks for its help, in this order: "help" beside the program (a
// build tree or a copy carried around), then the installed data folder of the program
// (share/fusenban/help of the installation the executable belongs to).
std::vector<std::filesystem::path> HelpFolders(const std::filesystem::path& programDir);

}  // namespace core

// Where the program's files live: the executable's own folder and the user's folders.
#pragma once

#include <filesystem>
#include <vector>

namespace core {

// The folder that holds the running executable (from /proc/self/exe); empty when unknown.
std::filesystem::path ExecutableDirectory();

// The user's configuration folder of the program, $XDG_CONFIG_HOME/fusenban (default
// ~/.config/fusenban): the settings file's place when the program's folder cannot be written.
// Empty when there is no home folder.
std::filesystem::path UserConfigDirectory();

// The folders where the program looks for its help, in this order: "help" beside the program (a
// build tree or a copy carried around), then the installed data folder of the program
// (share/fusenban/help of the installation the executable belongs to).
std::vector<std::filesystem::path> HelpFolders(const std::filesystem::path& programDir);

}  // namespace core

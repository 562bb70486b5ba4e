// Where the program's files live: the executable's own folder and the user's folders.
#pragma once

#include <filesystem>

namespace core {

// The folder that holds the running executable (from /proc/self/exe); empty when unknown.
std::filesystem::path ExecutableDirectory();

// The user's configuration folder of the program, $XDG_CONFIG_HOME/fusenban (default
// ~/.config/fusenban): the settings file's place when the program's folder cannot be written.
// Empty when there is no home folder.
std::filesystem::path UserConfigDirectory();

}  // namespace core

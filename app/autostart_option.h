// fusenban --autostart on|off: switches the start at login of this executable and ends, without
// a display and without touching any other file.
#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

namespace app {

// The exit status: 0 done, 1 the entry could not be written or removed, 2 a value other than
// "on" or "off". Tells what it did on `out` and what failed on `err` (UTF-8, for a terminal).
// `workingDir`: the folder it is to start in, when it needs one (core::AutostartWorkingDirectory).
int AutostartOption(std::string_view value, const std::filesystem::path& executable,
                    const std::filesystem::path& entryFile, const std::filesystem::path& workingDir, std::ostream& out,
                    std::ostream& err);

// The same for the running executable, the folder it needs and the user's autostart folder.
int AutostartOption(std::string_view value, std::ostream& out, std::ostream& err);

}  // namespace app

// Start at login: the desktop's autostart entry of the program (fusenban --autostart on|off).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace core {

enum class Autostart { On, Off };

// One argument of a desktop entry's Exec key, written as the key's value holds it: quoted when
// it holds a reserved character (with ", `, $ and \ escaped inside the quotes), then with the
// value escapes of the entry (a backslash doubled, tab, newline and return as \t \n \r) and every
// % doubled so that no field code appears. Empty when the argument is not UTF-8 or holds another
// control character, which an entry cannot hold.
std::string DesktopExecArgument(std::string_view argument);

// The folder a program started at login must start in: a portable copy keeps its memos in the
// folder it was started from, so its entry names the current one (a desktop starts programs in
// the home folder); an installed copy enters its data folder itself and needs none (empty).
std::filesystem::path AutostartWorkingDirectory(const std::filesystem::path& programDir);

// The autostart entry that starts `executable` at login, in `workingDir` when one is given (UTF-8
// text of a desktop entry); empty when a path cannot be written into an entry (not UTF-8, a
// control character without an escape, or "=" in the executable's path).
std::string AutostartEntry(const std::filesystem::path& executable, const std::filesystem::path& workingDir = {});

// What SwitchAutostart did.
enum class AutostartOutcome {
    Written,  // the entry now starts the executable at login
    Removed,  // the entry was there and is gone
    WasOff,   // there was no entry to remove
    Failed,   // nothing changed; `error` says why
};

struct AutostartResult {
    AutostartOutcome outcome = AutostartOutcome::Failed;
    std::error_code error;
};

// On: writes `entryFile` (creating its folder) so that the desktop starts `executable` at login
// (in `workingDir`, when given), replacing the file as a whole so that a crash never leaves half
// an entry. Off: removes it. Nothing else is touched.
AutostartResult SwitchAutostart(Autostart mode, const std::filesystem::path& executable,
                                const std::filesystem::path& entryFile, const std::filesystem::path& workingDir = {});

}  // namespace core

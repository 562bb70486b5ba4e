// Whether the program may write through a symbolic link in its data folder. A link the user made
// (into a synchronised folder, a dotfile repository) is written through, but only to a file of the
// same kind that the program could have written itself (or an empty file): a link that someone
// else left in the folder, pointing at ~/.bashrc or ~/.profile, must not get memos, log entries or
// settings appended to or written over what it leads to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace core {

class Program;

enum class LinkedFile {
    DataFile,     // whole 256-byte records whose InUse is 0 or 1
    DeletionLog,  // entries that start "*** 削除日付：" and end in CR LF
    Settings,     // sections, keys and comments only, with a section of the program's own
};

struct LinkRefusal {
    std::filesystem::path link;    // as the program names it
    std::filesystem::path target;  // the end of its chain of links
    bool missing = false;          // a chain of links that does not end, or cannot be followed
};

// Nothing when `path` is no symbolic link (or none at all), or when the file it leads to is
// missing (it is made anew), empty or of its kind; otherwise the refusal. Reads at most what the kind's file may hold.
std::optional<LinkRefusal> CheckLinkTarget(LinkedFile kind, const std::filesystem::path& path);

// The message of a refusal: the link, its target, why nothing was written there, and what the
// program does instead.
std::string LinkRefusalText(LinkedFile kind, const LinkRefusal& refusal);

// CheckLinkTarget, showing the message of a refusal (exclamation icon); true when the write may go
// ahead.
bool MayWriteThroughLink(Program& program, LinkedFile kind, const std::filesystem::path& path);

}  // namespace core

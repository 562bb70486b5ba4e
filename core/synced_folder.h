// A data folder kept in step between machines by a synchronising program (Syncthing, Nextcloud,
// Unison): each puts a file it receives in place by rename. When the folder changes, the program
// shows the memos that arrived, keeps both sides when it has changes of its own, and names the
// conflict copies the synchronising program made.
#pragma once

#include <string_view>

namespace core {

class Program;

// A conflict copy that Syncthing makes of the data file or the deletion log when both machines
// changed it: "FUSENBAN.sync-conflict-<date>-<time>-<device>.DAT" (or ".LOG").
bool IsSyncConflictCopy(std::string_view fileName);

// Whether a change of `fileName` in the data folder is one the program follows: the data file
// itself, or such a conflict copy.
bool IsFollowedFileName(std::string_view fileName);

enum class FolderFollow {
    Nothing,   // the data file is the one last read or written
    Reloaded,  // another file arrived and the table held nothing unsaved: its memos are shown
    KeptBoth,  // changes on both sides: the other file kept beside it, the program's memos saved
    Failed,    // the other file could not be kept; nothing was saved over it
};

// Looks at the data folder after a change was seen there (or at start-up): follows a data file
// replaced from outside, and tells the user once of every conflict copy not named before.
FolderFollow FollowDataFolder(Program& program);

}  // namespace core

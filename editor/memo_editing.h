// Opening the memo editor for a new memo or for an existing one, and what OK stores. The windows
// stay behind a seam, so that the flow (free slots, the table-full message, "Continue", the
// refresh afterwards) is the same for the real dialog and for a test's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/program.h"
#include "core/screen_metrics.h"

namespace editor {

// How a memo looks in its window, and in the editor's text box.
struct MemoLook {
    int fontSize = 12;  // points
    bool bold = false;
    bool italic = false;
    std::uint32_t backColor = 0xFFFFFF;
    std::uint32_t foreColor = 0x000000;
    friend bool operator==(const MemoLook&, const MemoLook&) = default;
};

// What the editor is prepared with before it is shown.
struct EditorPreparation {
    MemoLook look;
    std::string text;  // Shift-JIS, as stored without its trailing blanks and line breaks
    bool okEnabled = false;
    bool continueVisible = false;  // "Continue" only for new memos
};

// What the editor's controls hold when the user confirms.
struct EditedMemo {
    double fontSize = 12;
    bool bold = false;
    bool italic = false;
    std::uint32_t backColor = 0xFFFFFF;
    std::uint32_t foreColor = 0x000000;
    std::string text;  // Shift-JIS, at most 200 bytes
};

// What the editing operations need of the windows.
class EditorWindows {
public:
    virtual ~EditorWindows() = default;
    // Creates the editor, prepares it, shows it modally and returns once it has closed and is gone.
    virtual void showEditor(const EditorPreparation& preparation) = 0;
    // Brings the window of memo `index` in line with its record (opens, updates or closes it) and
    // lays an open one on top: a memo just made or edited must not hide under the others.
    virtual void refreshMemo(int index) = 0;
    // The look of memo window `index`; nothing when the memo has no window.
    virtual std::optional<MemoLook> memoLook(int index) const = 0;
};

// New memos in the lowest free slots, one after the other while the user leaves the editor with
// "Continue"; a full table is reported ("これ以上作成できません (30件まで)") and opens nothing.
void EditNewMemo(core::Program& program, EditorWindows& windows);

// The memo at the current memo index.
void EditMemo(core::Program& program, EditorWindows& windows);

// OK and "Continue": the record at the current memo index takes the edited memo and the data
// counts as changed. A new memo is put with its corner at the centre of `newMemoScreen` (the
// screen that holds the control bar), or a step down and right of it where another memo's corner
// lies (core::NewMemoCorner).
void StoreEditedMemo(core::Program& program, const EditedMemo& memo, const core::TwipRect& newMemoScreen);

}  // namespace editor

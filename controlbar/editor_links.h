// The memo editor joined to the control bar and the memo windows: the bar's new-memo button
// writes new memos, a double click on a memo edits it.
#pragma once

#include "controlbar/frm_start.h"
#include "editor/memo_editor.h"

namespace controlbar {

class EditorLinks {
public:
    EditorLinks(core::Program& program, FrmStart& bar, memowindow::MemoWindows& memos);
    ~EditorLinks();
    EditorLinks(const EditorLinks&) = delete;
    EditorLinks& operator=(const EditorLinks&) = delete;

    editor::MemoEditor& editor() { return editor_; }

private:
    FrmStart& bar_;
    memowindow::MemoWindows& memos_;
    editor::MemoEditor editor_;
};

}  // namespace controlbar

// The program's windows joined by their signals: the bar's right click (or menu key) opens the
// control-bar menu and the end of its start-up prepares the menus; its new-memo button writes a
// new memo; a memo's right click opens the memo menu, its double click (and the memo menu's edit
// command) edits it.
#pragma once

#include "controlbar/bar_menus.h"
#include "controlbar/frm_start.h"
#include "editor/memo_editor.h"

namespace controlbar {

// The links last as long as the menu window of `menus`: make `editor` before `menus`, so that
// nothing reaches an editor that is gone.
void LinkWindows(FrmStart& bar, memowindow::MemoWindows& memos, BarMenus& menus, editor::MemoEditor& editor);

}  // namespace controlbar

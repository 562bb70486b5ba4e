#include "controlbar/window_links.h"

#include <QPushButton>

namespace controlbar {

void LinkWindows(FrmStart& bar, memowindow::MemoWindows& memos, BarMenus& menus, editor::MemoEditor& editor) {
    FrmMenu* menu = &menus.menu();
    QObject::connect(&bar, &FrmStart::barMenuRequested, menu,
                     [menu](QPoint cursor) { menu->ShowPopup(menu->barMenu(), cursor); });
    QObject::connect(&bar, &FrmStart::startUpEnded, menu, [menu] { menu->PrepareMenus(); });
    QObject::connect(&memos, &memowindow::MemoWindows::menuRequested, menu,
                     [menu](int index, bool fixed, QPoint cursor) { menu->ShowMemoMenu(index, fixed, cursor); });
    QObject::connect(&bar, &FrmStart::newMemoRequested, menu, [&editor] { editor.EditNewMemo(); });
    bar.CmdNew().setEnabled(true);
    QObject::connect(&memos, &memowindow::MemoWindows::editRequested, menu, [&editor](int) { editor.EditMemo(); });
}

}  // namespace controlbar

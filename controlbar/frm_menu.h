// The hidden menu window: it owns the control-bar menu and the memo menu, opens them at the
// cursor and runs the command of the chosen item. It is never shown.
#pragma once

#include <QPoint>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "customcontrol/control_host.h"
#include "forms/menu_table.h"
#include "helpviewer/folder_help_system.h"
#include "memowindow/frm_memo.h"

namespace controlbar {

// What the commands need of the control bar.
class MenuBarHost {
public:
    virtual ~MenuBarHost() = default;
    // Makes the bar topmost or not by the TopMost setting, and shows it.
    virtual void applyTopMost() = 0;
    // Closes the bar, which saves changed memos, and ends the program.
    virtual void closeAndEnd() = 0;
    // The bar's window (its help context is the bar's topic).
    virtual QWidget* barWindow() = 0;
    // The bar's font list control, which the settings dialogs list their fonts from.
    virtual customcontrol::FontListControl& fontList() = 0;
};

class FrmMenu final : public QWidget {
public:
    FrmMenu(core::Program& program, memowindow::MemoWindows& memos, MenuBarHost& bar);
    ~FrmMenu() override;

    // Sets the check marks of the bar menu from the settings and takes the two popup menus.
    void PrepareMenus();

    forms::AccessKeyMenu* barMenu() const { return menus_.menu("MnStart"); }
    forms::AccessKeyMenu* memoMenu() const { return menus_.menu("MnMemo"); }
    // The item of a handler stem and index ("MnSeiretu", 1), or null.
    QAction* item(std::string_view name, int index = -1) const { return menus_.item(name, index); }

    // Opens `menu` with its left edge at the cursor position (screen pixels); the chosen item's
    // command runs after the menu has closed.
    void ShowPopup(forms::AccessKeyMenu* menu, QPoint cursorPixels);
    // The memo window's right click: memo `index` becomes the current one.
    void ShowMemoMenu(int index, bool fixed, QPoint cursorPixels);
    // Runs the command of an item as the menu would after choosing it.
    void runCommand(QAction* action) { menus_.run(action); }

    // Control-bar menu.
    void MnSeiretu_Click(int index);
    void MnAllDel_Click();
    void MnCtlDef_Click();
    void MnDefault_Click();
    void MnFix_Click();
    void MnTop_Click();
    void MnHelp_Click();
    void MnVer_Click();
    void MnEnd_Click();
    // Memo menu, on the current memo.
    void MnEdit_Click();
    void MnMFix_Click();
    void MnCopy_Click();
    void MnDel_Click(int index);
    void MnHelp2_Click();

private:
    // Every command of the two menus, by the item's handler name. An item without a row here is
    // shown disabled.
    std::vector<forms::MenuCommand> commands();
    // The text the current memo's window shows, in Shift-JIS.
    std::string currentDisplayText() const;

    core::Program& program_;
    memowindow::MemoWindows& memos_;
    MenuBarHost& bar_;
    forms::MenuSet menus_;
    QWidget* menuOpenedOn_ = nullptr;  // the window whose help the help item shows
};

}  // namespace controlbar

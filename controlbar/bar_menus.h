// The popup menus joined to the control bar and the memo windows: the bar's right click opens the
// control-bar menu, a memo's right click the memo menu, and the end of the start-up prepares them.
#pragma once

#include "controlbar/frm_menu.h"
#include "controlbar/frm_start.h"

namespace controlbar {

class BarMenus final : public MenuBarHost {
public:
    BarMenus(core::Program& program, FrmStart& bar, memowindow::MemoWindows& memos);
    ~BarMenus() override;

    FrmMenu& menu() { return menu_; }

    void applyTopMost() override;
    void closeAndEnd() override;
    QWidget* barWindow() override;
    customcontrol::FontListControl& fontList() override;

private:
    core::Program& program_;
    FrmStart& bar_;
    memowindow::MemoWindows& memos_;
    FrmMenu menu_;
};

}  // namespace controlbar

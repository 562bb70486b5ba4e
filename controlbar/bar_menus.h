// The popup menus of the control bar and the memo windows, and what their commands do to the bar
// (controlbar/window_links.h opens them).
#pragma once

#include "controlbar/frm_menu.h"
#include "controlbar/frm_start.h"

namespace controlbar {

class BarMenus final : public MenuBarHost {
public:
    BarMenus(core::Program& program, FrmStart& bar, memowindow::MemoWindows& memos);

    FrmMenu& menu() { return menu_; }

    void applyTopMost() override;
    void closeAndEnd() override;
    QWidget* barWindow() override;
    customcontrol::FontListControl& fontList() override;

private:
    core::Program& program_;
    FrmStart& bar_;
    FrmMenu menu_;
};

}  // namespace controlbar

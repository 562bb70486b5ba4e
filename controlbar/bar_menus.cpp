/*
 * Lets the menu commands act on the bar through the MenuBarHost calls, each forwarded to FrmStart;
 * applyTopMost adds the stored TopMost setting.
 */
#include "controlbar/bar_menus.h"

namespace controlbar {

BarMenus::BarMenus(core::Program& program, FrmStart& bar, memowindow::MemoWindows& memos)
    : program_(program), bar_(bar), menu_(program, memos, *this) {}

void BarMenus::applyTopMost() { bar_.ApplyTopMost(program_.settings.Start.TopMost); }

void BarMenus::closeAndEnd() { bar_.CloseAndEnd(); }

QWidget* BarMenus::barWindow() { return &bar_; }

customcontrol::FontListControl& BarMenus::fontList() { return bar_.FntCtl(); }

}  // namespace controlbar

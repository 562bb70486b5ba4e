#include "controlbar/bar_menus.h"

namespace controlbar {

BarMenus::BarMenus(core::Program& program, FrmStart& bar, memowindow::MemoWindows& memos)
    : program_(program), bar_(bar), memos_(memos), menu_(program, memos, *this) {
    bar_.setBarMenuHook([this](QPoint cursor) { menu_.ShowPopup(menu_.barMenu(), cursor); });
    bar_.setPrepareMenusHook([this] { menu_.PrepareMenus(); });
    memos_.setMenuHook([this](int index, bool fixed, QPoint cursor) { menu_.ShowMemoMenu(index, fixed, cursor); });
}

BarMenus::~BarMenus() {
    bar_.setBarMenuHook({});
    bar_.setPrepareMenusHook({});
    memos_.setMenuHook({});
}

void BarMenus::applyTopMost() { bar_.ApplyTopMost(program_.settings.Start.TopMost); }

void BarMenus::closeAndEnd() { bar_.CloseAndEnd(); }

QWidget* BarMenus::barWindow() { return &bar_; }

customcontrol::FontListControl& BarMenus::fontList() { return bar_.FntCtl(); }

}  // namespace controlbar

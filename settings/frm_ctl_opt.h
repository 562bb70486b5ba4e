// The control-bar settings FrmCtlOpt, "設定 - ｺﾝﾄﾛｰﾙ画面": the clock format, the colours, the
// font and the frame of the control bar, with a sample that shows every change at once. Its
// working values and rules are the BarDraft.
#pragma once

#include "core/program.h"
#include "customcontrol/control_host.h"
#include "forms/controls/control_table.h"
#include "forms/dialog_window.h"
#include "platform/qt/qt_text.h"
#include "settings/bar_draft.h"

namespace settings {

class FrmCtlOpt final : public forms::DialogWindow {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 3008;

    FrmCtlOpt(core::Program& program, customcontrol::FontListControl& fntCtl, QWidget* parent = nullptr);
    ~FrmCtlOpt() override;

    void Form_Load();

    void OptColSbt_Click(int t);
    void HSclCol_Change(int j);
    void OptWaku_Click(int n);
    void CmbCtlFmt_Change();
    void CmbCtlFmt_Click();
    void CmbCtlFmt_LostFocus();
    void CmbFont_Click();
    void CmbFontSize_Click();
    void CmbFontSize_LostFocus();
    void ChkBold_Click();
    void ChkItalic_Click();
    void CmdOK_Click();
    void CmdCan_Click();
    void CmdHelp_Click();

    const forms::ControlTable& controls() const { return controls_; }
    const BarDraft& draft() const { return draft_; }

private:
    void showSample();

    core::Program& program_;
    customcontrol::FontListControl& fntCtl_;
    forms::ControlTable controls_;
    BarDraft draft_;
    platform::StoredText format_;  // the clock format as stored: what the user leaves alone keeps its bytes
};

// Opens the control-bar settings modally and returns when they have closed.
void ShowBarSettings(core::Program& program, customcontrol::FontListControl& fntCtl, QWidget* parent);

}  // namespace settings

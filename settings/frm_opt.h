// The display settings FrmOpt, "設定 - 表示画面": the eight colour schemes of the editor, the
// memo frame, the memo font, the written-date style, the day-count texts and saving at every
// change. Its working values and rules are the DisplayDraft; the window shows the draft and
// hands it the user's actions.
#pragma once

#include <array>
#include <cstdint>

#include "core/program.h"
#include "customcontrol/control_host.h"
#include "forms/controls/control_table.h"
#include "forms/dialog_window.h"
#include "forms/host_window.h"
#include "forms/text/sjis_guard.h"
#include "platform/qt/qt_text.h"
#include "settings/display_draft.h"

namespace settings {

class FrmOpt final : public forms::DialogWindow {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 3010;

    // The font names come from the bar's font list control.
    FrmOpt(core::Program& program, customcontrol::FontListControl& fntCtl, QWidget* parent = nullptr);
    ~FrmOpt() override;

    // The opening: every control from the settings.
    void Form_Load();

    void LblCol_MouseDown(int i, const forms::MouseArgs& m);
    void HSclCol_Change(int j);
    void TxtLbl_Change();
    void OptWaku_Click(int n);
    void OptKanEi_Click(int n);
    void OptNen_Click(int n);
    void OptYou_Click(int n);
    void TxtSep_Change();
    void CmbFont_Click();
    void CmbFontSize_Click();
    void CmbFontSize_LostFocus();
    void ChkBold_Click();
    void ChkItalic_Click();
    void TxtFmt_Change(int i);
    void ChkSave_Click();
    void CmdOK_Click();
    void CmdCan_Click();
    void CmdHelp_Click();

    const forms::ControlTable& controls() const { return controls_; }
    const DisplayDraft& draft() const { return draft_; }

private:
    void showSwatch(int i);
    void nameSwatch(int i);
    void showSample();
    void showDateStyles();

    core::Program& program_;
    customcontrol::FontListControl& fntCtl_;
    forms::ControlTable controls_;
    DisplayDraft draft_;
    // The texts as stored, so that what the user leaves alone keeps its bytes: the day-count
    // texts, read as memo texts (they become part of them), and the selected swatch's name.
    std::array<platform::StoredText, 3> dayTexts_;
    platform::StoredText name_;
    std::array<forms::SjisGuard*, 3> dayGuards_{};
    forms::SjisGuard* nameGuard_ = nullptr;
    bool swatchClicked_ = false;  // the first click enables the colour controls
};

// Opens the display settings modally, with the font names of the bar's font list control, and
// returns when they have closed.
void ShowDisplaySettings(core::Program& program, customcontrol::FontListControl& fntCtl, QWidget* parent);

}  // namespace settings

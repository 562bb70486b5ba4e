/*
 * Runs the commands of both popup menus. A table joins each item's handler name to a method;
 * opening a menu notes the window it belongs to, waits for the choice and then runs that method.
 * Memo commands find their memo through shared.currentMemo, which ShowMemoMenu sets first.
 * Commands that alter memos set dataChanged, which the bar's tick looks at when it saves, while
 * the Fix and TopMost switches are written to the settings at once.
 */
#include "controlbar/frm_menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "controlbar/bar_menu_items.h"
#include "core/arrange.h"
#include "core/deletion_log.h"
#include "core/settings_file.h"
#include "core/settings_not_saved.h"
#include "forms/text/dialog_routines.h"
#include "platform/qt/qt_text.h"
#include "settings/frm_ctl_opt.h"
#include "settings/frm_opt.h"
#include "settings/frm_ver.h"
#include "sjis/reading.h"
#include "sjis/sjis.h"

namespace controlbar {
namespace {

// On is stored as -1 and off as 0; whatever is not 0 counts as on and turns to 0.
std::int16_t toggled(std::int16_t on) { return on != 0 ? 0 : -1; }

}  // namespace

// commands() runs while the members are still being built, which works because its lambdas only
// capture this and use the members when an item is chosen.
FrmMenu::FrmMenu(core::Program& program, memowindow::MemoWindows& memos, MenuBarHost& bar)
    : program_(program), memos_(memos), bar_(bar), menus_(BarMenuItems(), commands(), this) {
    setObjectName("FrmMenu");
}

FrmMenu::~FrmMenu() = default;

std::vector<forms::MenuCommand> FrmMenu::commands() {
    return {
        // Control-bar menu.
        {"MnSeiretu", [this](int i) { MnSeiretu_Click(i); }},
        {"MnAllDel", [this](int) { MnAllDel_Click(); }},
        {"MnCtlDef", [this](int) { MnCtlDef_Click(); }},
        {"MnDefault", [this](int) { MnDefault_Click(); }},
        {"MnFix", [this](int) { MnFix_Click(); }},
        {"MnTop", [this](int) { MnTop_Click(); }},
        {"MnHelp", [this](int) { MnHelp_Click(); }},
        {"MnVer", [this](int) { MnVer_Click(); }},
        {"MnEnd", [this](int) { MnEnd_Click(); }},
        // Memo menu.
        {"MnEdit", [this](int) { MnEdit_Click(); }},
        {"MnMFix", [this](int) { MnMFix_Click(); }},
        {"MnCopy", [this](int) { MnCopy_Click(); }},
        {"MnDel", [this](int i) { MnDel_Click(i); }},
        {"MnHelp2", [this](int) { MnHelp2_Click(); }},
    };
}

void FrmMenu::PrepareMenus() {
    item("MnTop")->setChecked(program_.settings.Start.TopMost != 0);
    item("MnFix")->setChecked(program_.settings.Start.Fix != 0);
}

void FrmMenu::ShowPopup(forms::AccessKeyMenu* menu, QPoint cursorPixels) {
    // Only the bar's menu records its window here; ShowMemoMenu does the same for a memo.
    if (menu == barMenu()) menuOpenedOn_ = bar_.barWindow();
    if (QAction* chosen = menu->exec(cursorPixels)) runCommand(chosen);
}

void FrmMenu::ShowMemoMenu(int index, bool fixed, QPoint cursorPixels) {
    // This must come before the menu opens: the chosen command acts on whichever memo is current
    // when it runs.
    program_.shared.currentMemo = static_cast<std::int16_t>(index);
    // One menu serves all memos, so its check mark is set afresh for the memo clicked.
    item("MnMFix")->setChecked(fixed);
    menuOpenedOn_ = memos_.window(index);
    if (QAction* chosen = memoMenu()->exec(cursorPixels)) runCommand(chosen);
}

void FrmMenu::MnSeiretu_Click(int index) {
    const int highest = program_.shared.highestIndex;
    program_.shared.dataChanged = 1;
    core::SortByTop(program_.memos, highest);
    // The sizes below are read from the windows by slot number, so the windows have to match the
    // sorted records first.
    memos_.RefreshMemos(0, highest);
    int anchor = core::ArrangeAnchor(program_.memos, highest);
    // Without a first memo or its window there is no screen to lay out on; the sorting already
    // done stays.
    if (anchor < 0 || !memos_.window(anchor)) return;
    // The column is laid out on the screen that holds its first memo.
    const core::TwipRect screen = program_.services.screen->holding(memos_.window(anchor)->rectTwips());
    auto sizeOf = [this](int i) {
        const memowindow::FrmMemo* w = memos_.window(i);
        return w ? core::WindowSize{w->widthTwips(), w->heightTwips()} : core::WindowSize{};
    };
    // Item index 1 passes true for the third argument, any other index false. The new places are
    // in the records only, so the windows are refreshed once more afterwards.
    core::ArrangeColumn(program_.memos, highest, index == 1, sizeOf, screen);
    memos_.RefreshMemos(0, highest);
    memos_.Restack();
}

// Despite the name no record is cleared: the windows are only told to hide, and dataChanged is not
// set.
void FrmMenu::MnAllDel_Click() { memos_.ShowMemos(memowindow::ShowMode::Hide); }

// The settings dialogs; their OK asks the bar's timer to restyle the bar or redraw the memos.
void FrmMenu::MnCtlDef_Click() { settings::ShowBarSettings(program_, bar_.fontList(), bar_.barWindow()); }

void FrmMenu::MnDefault_Click() { settings::ShowDisplaySettings(program_, bar_.fontList(), bar_.barWindow()); }

void FrmMenu::MnFix_Click() {
    auto& fix = program_.settings.Start.Fix;
    fix = toggled(fix);
    item("MnFix")->setChecked(fix != 0);
    // A failed write is reported, but the new value stays in force for this run.
    if (!core::WriteSetting(program_, core::keys::Start::Fix)) core::ReportSettingsNotSaved(program_);
}

void FrmMenu::MnTop_Click() {
    auto& top = program_.settings.Start.TopMost;
    top = toggled(top);
    item("MnTop")->setChecked(top != 0);
    // The bar reads the setting back from program_, so it must be toggled before this call.
    bar_.applyTopMost();
    if (!core::WriteSetting(program_, core::keys::Start::TopMost)) core::ReportSettingsNotSaved(program_);
}

void FrmMenu::MnHelp_Click() {
    forms::ShowHelp(*program_.services.help, menuOpenedOn_ ? menuOpenedOn_ : bar_.barWindow(), 0, 0);
}

void FrmMenu::MnHelp2_Click() {
    // If no menu has been opened yet, the current memo's window stands in, and the bar if that
    // memo has none.
    QWidget* w = menuOpenedOn_ ? menuOpenedOn_ : memos_.window(program_.shared.currentMemo);
    forms::ShowHelp(*program_.services.help, w ? w : bar_.barWindow(), 0, 0);
}

void FrmMenu::MnVer_Click() { settings::ShowAbout(program_, bar_.barWindow()); }

void FrmMenu::MnEnd_Click() { bar_.closeAndEnd(); }

void FrmMenu::MnEdit_Click() { memos_.editMemo(program_.shared.currentMemo); }

void FrmMenu::MnMFix_Click() {
    const int cur = program_.shared.currentMemo;
    core::MemoRecord& r = program_.memo(cur);
    // The flag gets the change saved at the bar's next tick when the Save setting is -1, otherwise
    // when the bar closes.
    program_.shared.dataChanged = 1;
    r.setFixed(!r.isFixed());
    item("MnMFix")->setChecked(r.isFixed());
    if (memowindow::FrmMemo* w = memos_.window(cur)) w->update();
}

// The text comes from the window, not the record, so a memo without a window gives an empty
// string.
std::string FrmMenu::currentDisplayText() const {
    const memowindow::FrmMemo* w = memos_.window(program_.shared.currentMemo);
    if (!w) return {};
    return w->displayText();
}

void FrmMenu::MnCopy_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Programs on Linux end their lines with LF alone (a CR shows as ^M or doubles the line);
    // the memo itself keeps its CR LF.
    QString text = platform::memoToQt(currentDisplayText());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard->setText(text);
}

void FrmMenu::MnDel_Click(int index) {
    static const std::string kKeep = sjis::lit("ログ保存");
    static const std::string kDiscard = sjis::lit("廃棄");
    static const std::string kCaption = sjis::lit("削除 - ");
    // The slot is read once, before the question, so a change of currentMemo while the box is open
    // cannot turn the deletion to another slot.
    const int cur = program_.shared.currentMemo;
    const std::string text = currentDisplayText();
    // Index 0 writes the text to the deletion log before deleting, any other index discards it;
    // the caption names which.
    auto answer = program_.services.messages->showUtf8(kCaption + (index == 0 ? kKeep : kDiscard),
                                                       sjis::readUtf8(text, sjis::Reading::Memo),
                                                       core::MsgIcon::Exclamation, core::MsgButtons::OkCancel);
    if (answer != core::MsgAnswer::Ok) return;
    // A memo whose entry did not reach the log stays: its text would otherwise exist nowhere.
    if (index == 0 && !core::WriteDeletionLog(program_, text)) return;
    program_.shared.dataChanged = 1;
    core::ClearRecords(program_.memos, cur, cur);
    memos_.RefreshMemos(cur, cur);  // a free slot loses its window
}

}  // namespace controlbar

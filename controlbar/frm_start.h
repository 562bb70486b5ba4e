// The control bar FrmStart: the program's main window. A small borderless strip with the new-memo
// button and the clock label; its timer saves, follows the date, serves the settings dialogs'
// refresh requests and ticks the clock. Its load handler starts the program, its close handler is
// the one place that saves at the end.
#pragma once

#include <QPoint>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "controlbar/bar_timer.h"
#include "core/clock_moments.h"
#include "core/program.h"
#include "customcontrol/control_host.h"
#include "forms/controls/control_table.h"
#include "forms/host_window.h"
#include "memowindow/frm_memo.h"
#include "memowindow/window_ops.h"
#include "platform/os/instance_lock.h"

class QPushButton;

namespace controlbar {

// Where the program finds what lies outside the data folder.
struct StartPaths {
    std::filesystem::path lockFile;    // single-instance lock, per user and display
    std::filesystem::path programDir;  // the settings file (when writable) and the FONT library
    // The paths of the running program.
    static StartPaths ofThisProgram();
};

// The text of the clock label for a template: a single blank for "(なし)" (no clock), otherwise
// the template rendered; `finest` tells what of the clock the text was made from.
std::string BarLabelText(core::Program& program, const std::string& clockTemplate);
std::string BarLabelText(core::Program& program, const std::string& clockTemplate, core::ClockUnit& finest);

enum class BarLook {
    Full = 1,  // font, colours, geometry and text
    Text = 2,  // the text only; the bar only ever widens
};

class FrmStart final : public forms::HostWindow {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 3002;
    static constexpr int kTimerInterval = BarTimer::kInterval;  // ms

    FrmStart(core::Program& program, memowindow::MemoWindows& memos, memowindow::DragState& drag, StartPaths paths);
    ~FrmStart() override;

    // The start-up sequence. Returns when the program runs; a second instance, the refused
    // recovery and a failing data file end the program through the program's exit service.
    void Form_Load();

    // The bar is about to close: the data file is written when memos changed. Never refuses, and
    // runs once however often the bar is closed.
    void Form_QueryUnload();

    void SetBarLook(BarLook mode);

    void Timer1_Timer();
    // Something waits for the next tick: a save (with "Save" on), a restyle, a redraw, or a day
    // change that an open dialog held back and that may run now.
    bool TickWanted() const;
    void CmdNew_Click();
    void LblDateTime_MouseDown(const forms::MouseArgs& m);
    void LblDateTime_MouseMove(const forms::MouseArgs& m);
    void LblDateTime_MouseUp(const forms::MouseArgs& m);

    // Always on top or not, as the setting "TopMost" says (any value other than 0 is on). The
    // bar is shown afterwards, as changing the flag hides a window.
    void ApplyTopMost(std::int16_t topMost);

    // What the exit command does: close the bar (which saves), then end the program's run.
    void CloseAndEnd();
    // The display is gone: the data file is written as the close writes it (when memos changed),
    // without touching any window. Runs once, and not after the close.
    void SaveAtDisplayLoss();
    // The session manager asks for the data to be on disk; the program goes on running.
    void SaveForSession();
    // Files of the data folder changed (a synchronising program put another machine's data file
    // in place, or made a conflict copy): the next tick looks, once no dialog is open.
    void DataFolderChanged();

    QPushButton& CmdNew() const { return *cmdNew_; }
    forms::AutoLabel& LblDateTime() const { return *lblDateTime_; }
    BarTimer& Timer1() { return timer1_; }
    customcontrol::FontListControl& FntCtl() { return fntCtl_; }

    // The bar's own state.
    const std::string& lastDateText() const { return lastDateText_; }
    const std::string& lastTimeText() const { return lastTimeText_; }
    std::int16_t dayChanged() const { return dayChanged_; }
    std::int32_t buttonWidth() const { return buttonWidth_; }
    core::ClockUnit labelUnit() const { return labelUnit_; }

signals:
    // The right button or the menu key on the bar: the control-bar menu, at `cursorPixels`.
    void barMenuRequested(QPoint cursorPixels);
    // The new-memo button, which is enabled by whoever takes its command.
    void newMemoRequested();
    // The end of the start-up sequence: the check marks of the bar menu and PrepareMenus.
    void startUpEnded();

protected:
    void onMouseDown(const forms::MouseArgs& m) override { LblDateTime_MouseDown(m); }
    void onMouseMove(const forms::MouseArgs& m) override { LblDateTime_MouseMove(m); }
    void onMouseUp(const forms::MouseArgs& m) override { LblDateTime_MouseUp(m); }
    void paintWindow(QPainter& painter) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab, Shift+Tab and the arrow keys lead from the bar to the memos (MemoWindows::focusNextMemo).
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The bar as the window with the keyboard focus, as Esc on a memo leaves it.
    void takeKeyboardFocus();
    void placeControls();
    void timerRang(BarTimer::Wake why);

    core::Program& program_;
    memowindow::MemoWindows& memos_;
    memowindow::DragState& drag_;
    StartPaths paths_;
    forms::ControlTable controls_;
    QPushButton* cmdNew_;
    forms::AutoLabel* lblDateTime_;
    BarTimer timer1_;
    customcontrol::FontListControl fntCtl_;
    std::unique_ptr<platform::InstanceLock> lock_;
    std::unique_ptr<platform::InstanceLock> folderLock_;  // on the data folder

    std::string lastDateText_;
    std::string lastTimeText_;
    std::int16_t dayChanged_ = 0;
    bool folderChanged_ = false;  // the data folder changed; looked at by a tick without a dialog open
    std::int32_t buttonWidth_ = 0;
    std::int32_t buttonHeight_ = 0;
    core::ClockUnit labelUnit_ = core::ClockUnit::Never;  // what the label text was made from

    bool inTick_ = false;    // a tick is running (its message box runs a nested loop)
    bool unloaded_ = false;  // Form_QueryUnload has run
};

// The date as the day-change check compares it ("1995/05/03") and the time of day the clock
// compares ("15:07:09"): cheap texts, made without any conversion.
std::string DateKey(const core::DateTime& t);
std::string TimeKey(const core::DateTime& t);

}  // namespace controlbar

// The memo windows: one borderless window FrmMemo per memo in use, window i showing record i,
// and MemoWindows, which owns the 30 window slots and brings them in line with the memo table.
#pragma once

#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/program.h"
#include "forms/controls/control_table.h"
#include "forms/host_window.h"
#include "memowindow/window_ops.h"

namespace memowindow {

class MemoWindows;

class FrmMemo final : public forms::HostWindow {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 3004;
    static constexpr int kLabelMargin = 180;  // twips around the label, half on each side

    FrmMemo(MemoWindows& owner, int index);

    int index() const { return index_; }
    // The memo index held in the tag; the window's own index when the tag holds none.
    int tagIndex() const;
    // True while one of the window's handlers runs.
    bool inHandler() const { return handling_ > 0; }
    forms::AutoLabel& Lbl1() const { return *lbl1_; }
    // The Shift-JIS text the label shows, as of the last refresh (what copy and delete take).
    const std::string& displayText() const { return displayText_; }
    // A reader reads the memo as the label shows it.
    const forms::AutoLabel* textForReaders() const override { return lbl1_; }

    // The window's handlers; the background's events arrive here too.
    void Lbl1_MouseDown(const forms::MouseArgs& m);
    void Lbl1_MouseMove(const forms::MouseArgs& m);
    void Lbl1_MouseUp(const forms::MouseArgs& m);
    void Lbl1_DblClick();
    void Form_Paint(QPainter& painter);

protected:
    void onMouseDown(const forms::MouseArgs& m) override { Lbl1_MouseDown(m); }
    void onMouseMove(const forms::MouseArgs& m) override { Lbl1_MouseMove(m); }
    void onMouseUp(const forms::MouseArgs& m) override { Lbl1_MouseUp(m); }
    void onDblClick() override { Lbl1_DblClick(); }
    void paintWindow(QPainter& painter) override;
    // The Menu key and Shift+F10 open the memo's popup menu; Tab, Shift+Tab and the arrow keys
    // go on to the next or previous memo, Enter edits the memo and Esc goes back to the bar.
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    MemoWindows& owner_;
    int index_;
    int handling_ = 0;
    forms::ControlTable controls_;
    forms::AutoLabel* lbl1_;
    std::string displayText_;
    bool keyboardFocus_ = false;  // reached from the keyboard: shows the focus mark while active
    friend class MemoWindows;
};

// Window width and height = label size + 180 twips; the label at 90, 90.
void FitToLabel(FrmMemo& window);

enum class ShowMode {
    Show = 1,
    Hide = 2,
};

class MemoWindows final : public QObject {
    Q_OBJECT

public:
    MemoWindows(core::Program& program, DragState& drag);
    ~MemoWindows() override;
    MemoWindows(const MemoWindows&) = delete;
    MemoWindows& operator=(const MemoWindows&) = delete;

    // For each index a..b (limited to 0..29): a memo in use gets its window, positioned, coloured,
    // written, sized, shown, kept on a screen, and its position stored back into the record;
    // a free slot loses its window.
    void RefreshMemos(int a, int b);
    // Shows or hides the windows of every memo in use; the records are untouched. A window the
    // window manager minimised or maximised is refreshed when shown.
    void ShowMemos(ShowMode mode);

    // Lays the memo windows one over another in the order they were opened or last brought to the
    // top, except that a window another covers completely lies above that one, so that no memo
    // is hidden whole (at the start and after arranging).
    void Restack();
    // A memo just made or edited: its window on top of the others (then as Restack).
    void BringToTop(int index);

    // Window of slot i, or nothing when the slot has none.
    FrmMemo* window(int i) const;

    // Back to the bar: where Esc on a memo, and Tab past the last memo, lead.
    void setBarHook(std::function<void()> hook) { barHook_ = std::move(hook); }

    // The memos shown, in reading order: from the top down, and from left to right where two
    // stand at the same height.
    std::vector<int> readingOrder() const;
    // Gives the keyboard focus to the memo after (`forward`) or before memo `from` in reading
    // order; from the bar (`from` < 0) to the first or the last one. False when there is none
    // in that direction: the focus then belongs to the bar.
    bool focusNextMemo(int from, bool forward);

    // Edits memo `index` as its double click does (the memo menu's edit command).
    void editMemo(int index) { emit editRequested(index); }

    core::Program& program() const { return program_; }
    DragState& drag() const { return drag_; }

signals:
    // Right click (or the menu key) on memo `index`: the memo popup menu at `cursorPixels`
    // (screen pixels), its fixed-position item checked when `fixed`.
    void menuRequested(int index, bool fixed, QPoint cursorPixels);
    // Double click on memo `index`: edit it.
    void editRequested(int index);

private:
    friend class FrmMemo;
    struct LaterDelete {
        void operator()(FrmMemo* w) const;
    };

    core::Program& program_;
    DragState& drag_;
    std::array<std::unique_ptr<FrmMemo, LaterDelete>, core::kMemoSlots> windows_;
    std::function<void()> barHook_;
    std::vector<int> stack_;  // indexes of the open windows, the bottom one first
};

}  // namespace memowindow

// The memo editor on the program's windows: EditNewMemo and EditMemo with the real dialog, the
// memo windows refreshed afterwards, and new memos placed on the screen of the control bar.
#pragma once

#include <QPointer>
#include <functional>

#include "core/program.h"
#include "editor/memo_editing.h"
#include "memowindow/frm_memo.h"

class QWidget;

namespace editor {

class FrmMod;

class MemoEditor final : public EditorWindows {
public:
    // `bar`: the window whose screen takes new memos (the primary screen when null).
    MemoEditor(core::Program& program, memowindow::MemoWindows& memos, const QWidget* bar);

    void EditNewMemo() { editor::EditNewMemo(program_, *this); }
    void EditMemo() { editor::EditMemo(program_, *this); }

    void showEditor(const EditorPreparation& preparation) override;
    void refreshMemo(int index) override {
        memos_.RefreshMemos(index, index);
        memos_.BringToTop(index);
    }
    std::optional<MemoLook> memoLook(int index) const override;

    // Runs with the editor once it is prepared, just before it is shown (tests drive it from here).
    using ShownHook = std::function<void(FrmMod&)>;
    void setShownHook(ShownHook hook) { shownHook_ = std::move(hook); }

private:
    core::TwipRect newMemoScreen() const;
    // Where the editor opens: the screen of the memo being edited, else that of the bar.
    core::TwipRect homeScreen() const;

    core::Program& program_;
    memowindow::MemoWindows& memos_;
    QPointer<const QWidget> bar_;
    ShownHook shownHook_;
};

}  // namespace editor

/*
 * Installs the two hooks that open the editor and empties them on destruction, because their
 * lambdas capture this and would dangle.
 */
#include "controlbar/editor_links.h"

namespace controlbar {

EditorLinks::EditorLinks(core::Program& program, FrmStart& bar, memowindow::MemoWindows& memos)
    : bar_(bar), memos_(memos), editor_(program, memos, &bar) {
    bar_.setNewMemoHook([this] { editor_.EditNewMemo(); });
    memos_.setEditHook([this](int) { editor_.EditMemo(); });
}

EditorLinks::~EditorLinks() {
    bar_.setNewMemoHook({});
    memos_.setEditHook({});
}

}  // namespace controlbar

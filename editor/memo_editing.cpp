#include "editor/memo_editing.h"

#include <algorithm>

#include "core/colour_text.h"
#include "core/memo_places.h"
#include "core/modal_scope.h"
#include "core/text_routines.h"
#include "core/title.h"
#include "editor/editor_rules.h"
#include "sjis/sjis.h"

namespace editor {
namespace {

// The scope object spans the whole showEditor call and ends even if that throws.
void showModally(core::Program& program, EditorWindows& windows, const EditorPreparation& preparation) {
    core::ModalScope open(program);
    windows.showEditor(preparation);
}

MemoLook lookOfRecord(const core::MemoRecord& r) {
    return {r.FontSize, r.FontBold != 0, r.FontItalic != 0, r.BackColor, r.ForeColor};
}

}  // namespace

// Each round takes a free slot and opens the editor; a result of Continue starts another round.
void EditNewMemo(core::Program& program, EditorWindows& windows) {
    core::SharedValues& shared = program.shared;
    do {
        // Reset every round, or a Continue left from the previous memo would repeat the loop after
        // a cancel.
        shared.editorResult = core::EditorResult::Open;
        shared.currentMemo = -1;
        const int slot = core::FindFreeSlot(program.memos, shared.highestIndex);
        if (slot < 0) {
            static const std::string head = sjis::lit("これ以上作成できません (");
            static const std::string tail = sjis::lit("件まで)");
            shared.currentMemo = 0;
            // The highest index counts from 0, so 99 is reported as 100.
            program.services.messages->show(core::ProgramTitle(), head + std::to_string(shared.highestIndex + 1) + tail,
                                            core::MsgIcon::Exclamation, core::MsgButtons::Ok);
            return;
        }
        shared.currentMemo = static_cast<std::int16_t>(slot);

        const core::Settings& s = program.settings;
        EditorPreparation prep;
        prep.look = {s.Default.FontSize, s.Default.FontBold != 0, s.Default.FontItalic != 0,
                     core::TextToColor(s.DefColor.Back[1]), core::TextToColor(s.DefColor.Fore[1])};
        prep.okEnabled = false;
        prep.continueVisible = true;
        shared.editorMode = core::EditorMode::New;
        showModally(program, windows, prep);
        windows.refreshMemo(slot);
    } while (shared.editorResult == core::EditorResult::Continue);
}

// An index outside the slots returns without opening anything.
void EditMemo(core::Program& program, EditorWindows& windows) {
    const int c = program.shared.currentMemo;
    if (c < 0 || c >= core::kMemoSlots) return;
    const core::MemoRecord& record = program.memo(c);
    EditorPreparation prep;
    // A look supplied by the windows takes precedence over the stored record.
    prep.look = windows.memoLook(c).value_or(lookOfRecord(record));
    prep.text = core::TrimTrailing(record.textField());
    prep.okEnabled = true;
    prep.continueVisible = false;
    program.shared.editorMode = core::EditorMode::Existing;
    showModally(program, windows, prep);
    windows.refreshMemo(c);
}

void StoreEditedMemo(core::Program& program, const EditedMemo& memo, const core::TwipRect& newMemoScreen) {
    core::SharedValues& shared = program.shared;
    const int c = shared.currentMemo;
    if (c < 0 || c >= core::kMemoSlots) return;
    shared.dataChanged = 1;
    if (shared.editorResult != core::EditorResult::Continue) shared.editorResult = core::EditorResult::Ok;
    core::MemoRecord& r = program.memo(c);
    if (shared.editorMode == core::EditorMode::New) {
        r.InUse = 1;
        const core::TwipPoint corner = core::NewMemoCorner(program.memos, c, newMemoScreen);
        r.Left = corner.left;
        r.Top = corner.top;
    }
    r.FontSize = static_cast<std::int16_t>(RoundHalfEven(std::clamp(memo.fontSize, -32768.0, 32767.0)));
    r.FontBold = memo.bold ? -1 : 0;
    r.FontItalic = memo.italic ? -1 : 0;
    r.BackColor = memo.backColor;
    r.ForeColor = memo.foreColor;
    r.setText(sjis::cutBytes(memo.text, core::kTextBytes));
}

}  // namespace editor

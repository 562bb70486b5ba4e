#include "editor/memo_editor.h"

#include <QWidget>

#include "editor/frm_mod.h"
#include "forms/host_window.h"
#include "forms/twips_surface.h"
#include "platform/os/freed_memory.h"

namespace editor {

MemoEditor::MemoEditor(core::Program& program, memowindow::MemoWindows& memos, const QWidget* bar)
    : program_(program), memos_(memos), bar_(bar) {}

core::TwipRect MemoEditor::newMemoScreen() const {
    const core::ScreenMetrics& metrics = *program_.services.screen;
    if (!bar_) return metrics.primary();
    const QRect g = bar_->frameGeometry();
    const int tx = metrics.twipsPerPixelX(), ty = metrics.twipsPerPixelY();
    const core::TwipRect barTwips{forms::toIntTwips(forms::pixelsToTwips(g.x(), tx)),
                                  forms::toIntTwips(forms::pixelsToTwips(g.y(), ty)),
                                  forms::toIntTwips(forms::pixelsToTwips(g.width(), tx)),
                                  forms::toIntTwips(forms::pixelsToTwips(g.height(), ty))};
    return metrics.holding(barTwips);
}

core::TwipRect MemoEditor::homeScreen() const {
    const int c = program_.shared.currentMemo;
    const memowindow::FrmMemo* memo =
        program_.shared.editorMode == core::EditorMode::Existing ? memos_.window(c) : nullptr;
    if (!memo) return newMemoScreen();
    return program_.services.screen->holding(memo->rectTwips());
}

void MemoEditor::showEditor(const EditorPreparation& preparation) {
    {
        FrmMod dialog(program_, newMemoScreen(), homeScreen());
        dialog.prepare(preparation);
        if (shownHook_) shownHook_(dialog);
        dialog.exec();
    }
    // The phrase lists were many small blocks; the program runs on for the rest of the day.
    platform::GiveBackFreedMemory();
}

std::optional<MemoLook> MemoEditor::memoLook(int index) const {
    const memowindow::FrmMemo* w = memos_.window(index);
    if (!w) return std::nullopt;
    const forms::AutoLabel& label = w->Lbl1();
    const QFont f = label.font();
    const QColor c = label.textColor();
    const std::uint32_t fore = static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
                               static_cast<std::uint32_t>(c.blue()) << 16;
    return MemoLook{f.pointSize(), f.bold(), f.italic(), w->backColor(), fore};
}

}  // namespace editor

#include "memowindow/frm_memo.h"

#include <QCursor>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <string>

#include "core/day_counts.h"
#include "core/title.h"
#include "platform/access_key_menu.h"
#include "platform/font_mapping.h"
#include "platform/help_key.h"
#include "platform/memo_text.h"
#include "platform/qt_text.h"
#include "platform/window_state.h"
#include "sjis/sjis.h"

namespace memowindow {

namespace {

const platform::ControlSpec kMemoControls[] = {
    {.name = "Lbl1", .kind = platform::ControlKind::AutoLabel, .left = 90, .top = 90},
};

// A screen reader tells memos apart by their first line, as a person glancing at them does, and
// reads the whole text (day counts as shown, lines as lines) when one gets the focus.
void nameForScreenReaders(FrmMemo& window, QString shownText) {
    shownText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString firstLine = shownText.section(u'\n', 0, 0).trimmed();
    window.setAccessibleName(firstLine.isEmpty() ? QString::fromUtf8("空のメモ") : firstLine);
    window.setAccessibleDescription(shownText);
}

// Counts the handlers running on a window, so that a window closed from inside one of them
// (a delete from its own popup menu) is only destroyed once they have returned.
class HandlerScope {
public:
    explicit HandlerScope(int& depth) : depth_(depth) { ++depth_; }
    ~HandlerScope() { --depth_; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    int& depth_;
};

}  // namespace

FrmMemo::FrmMemo(MemoWindows& owner, int index)
    : platform::HostWindow(*owner.program().services.screen, platform::WindowRole::Tool),
      owner_(owner),
      index_(index),
      controls_(*this, kMemoControls),
      lbl1_(&controls_.get<platform::AutoLabel>("Lbl1")) {
    setCaption(core::ProgramTitle());
    setHelpContext(kHelpContext);
    platform::OpenHelpOnF1(*this, owner.program().services.help);
    setTag(std::to_string(index));
    routeMouseOf(lbl1_);
}

int FrmMemo::tagIndex() const {
    int i = -1;
    const std::string& t = tag();
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
    if (ec != std::errc() || end != t.data() + t.size() || i < 0 || i >= core::kMemoSlots) return index_;
    return i;
}

void FrmMemo::Lbl1_MouseDown(const platform::MouseArgs& m) {
    HandlerScope scope(handling_);
    core::Program& program = owner_.program();
    const int i = tagIndex();
    program.shared.currentMemo = static_cast<std::int16_t>(i);
    const bool fixed = program.memo(i).isFixed();
    if (m.button == platform::kLeftButton) {
        if (!fixed) DragWindow(program, owner_.drag(), *this, DragPhase::Press, m.x, m.y);
    } else if (owner_.menuHook_) {
        owner_.menuHook_(i, fixed, QCursor::pos());
    }
}

void FrmMemo::keyPressEvent(QKeyEvent* event) {
    if (!platform::IsPopupMenuKey(*event)) {
        HostWindow::keyPressEvent(event);
        return;
    }
    HandlerScope scope(handling_);
    core::Program& program = owner_.program();
    const int i = tagIndex();
    program.shared.currentMemo = static_cast<std::int16_t>(i);
    // From the keyboard the menu opens at the window's top left corner.
    if (owner_.menuHook_) owner_.menuHook_(i, program.memo(i).isFixed(), mapToGlobal(QPoint(0, 0)));
}

void FrmMemo::Lbl1_MouseMove(const platform::MouseArgs& m) {
    HandlerScope scope(handling_);
    core::Program& program = owner_.program();
    if (FrmMemo* w = owner_.window(program.shared.currentMemo))
        DragWindow(program, owner_.drag(), *w, DragPhase::Move, m.x, m.y);
}

void FrmMemo::Lbl1_MouseUp(const platform::MouseArgs& m) {
    HandlerScope scope(handling_);
    core::Program& program = owner_.program();
    const int i = program.shared.currentMemo;
    FrmMemo* w = owner_.window(i);
    if (!w) return;
    DragWindow(program, owner_.drag(), *w, DragPhase::Release, m.x, m.y);
    core::MemoRecord& rec = program.memo(i);
    rec.Left = w->leftTwips();
    rec.Top = w->topTwips();
}

void FrmMemo::Lbl1_DblClick() {
    HandlerScope scope(handling_);
    if (owner_.editHook_) owner_.editHook_(owner_.program().shared.currentMemo);
}

void FrmMemo::Form_Paint(QPainter& painter) {
    const core::Program& program = owner_.program();
    const std::uint32_t c1 = ShadeColor(*this, 1);
    const std::uint32_t c2 = ShadeColor(*this, 2);
    // The background was erased with the back colour before this runs.
    int pin = 0;
    switch (program.settings.Default.Waku) {
        case 1:
            DrawBorder(painter, *this, backColor(), backColor());
            pin = 2;
            break;
        case 2:
            DrawBorder(painter, *this, 0x000000, backColor());
            pin = 2;
            break;
        case 3:
            DrawBorder(painter, *this, c1, c2);
            pin = 3;
            break;
        case 4:
            DrawBevel(painter, *this, 1, 1);
            pin = 4;
            break;
        case 5:
            DrawBevel(painter, *this, 1, 3);
            pin = 2;
            break;
        default:
            break;
    }
    if (program.memo(index_).isFixed()) {
        const QColor light = platform::toQColor(c2), shade = platform::toQColor(c1);
        painter.fillRect(QRect(pin, pin, 2, 2), light);
        painter.fillRect(QRect(pin + 2, pin, 1, 3), shade);
        painter.fillRect(QRect(pin, pin + 2, 3, 1), shade);
    }
}

void FitToLabel(FrmMemo& window) {
    platform::AutoLabel& label = window.Lbl1();
    const core::TwipRect l = window.childRectTwips(label);
    window.resizeTwips(l.width + FrmMemo::kLabelMargin, l.height + FrmMemo::kLabelMargin);
    window.moveChildTwips(label, FrmMemo::kLabelMargin / 2, FrmMemo::kLabelMargin / 2);
}

// ---- MemoWindows ----

void MemoWindows::LaterDelete::operator()(FrmMemo* w) const {
    if (!w) return;
    w->hide();
    if (w->inHandler())
        w->deleteLater();
    else
        delete w;
}

MemoWindows::MemoWindows(core::Program& program, DragState& drag) : program_(program), drag_(drag) {}

MemoWindows::~MemoWindows() = default;

FrmMemo* MemoWindows::window(int i) const {
    if (i < 0 || i >= core::kMemoSlots) return nullptr;
    return windows_[static_cast<std::size_t>(i)].get();
}

void MemoWindows::RefreshMemos(int a, int b) {
    a = std::max(a, 0);
    b = std::min(b, core::kMemoSlots - 1);
    for (int i = a; i <= b; ++i) {
        auto& slot = windows_[static_cast<std::size_t>(i)];
        core::MemoRecord& rec = program_.memo(i);
        if (!rec.inUse()) {
            slot.reset();
            continue;
        }
        if (!slot) slot.reset(new FrmMemo(*this, i));
        FrmMemo& w = *slot;
        // A window manager may have minimised or maximised it; it goes back to its record's place.
        platform::RestoreNormalState(w);
        w.moveTwips(rec.Left, rec.Top);
        w.setBackColor(rec.BackColor);
        platform::AutoLabel& label = w.Lbl1();
        label.setFont(platform::memoFont(program_.settings.Default.Font, rec.FontSize, rec.FontBold, rec.FontItalic));
        label.setTextColor(platform::toQColor(rec.ForeColor));
        w.displayText_ = core::DisplayText(program_, rec.textField());
        label.setText(platform::memoToQt(w.displayText_));
        nameForScreenReaders(w, label.text());
        w.setTag(std::to_string(i));
        FitToLabel(w);
        // Pulled onto a screen before it is shown, so a far-off record never flashes up at a
        // position the window system cannot hold.
        KeepOnScreen(w);
        w.show();
        w.update();
        rec.Left = w.leftTwips();
        rec.Top = w.topTwips();
    }
}

void MemoWindows::ShowMemos(ShowMode mode) {
    for (int i = 0; i < core::kMemoSlots; ++i) {
        FrmMemo* w = window(i);
        if (!w || !program_.memo(i).inUse()) continue;
        // Shown again, a window the window manager minimised or maximised comes back as refreshed.
        if (mode == ShowMode::Show && platform::RestoreNormalState(*w)) {
            RefreshMemos(i, i);
            continue;
        }
        w->setVisible(mode == ShowMode::Show);
    }
}

}  // namespace memowindow

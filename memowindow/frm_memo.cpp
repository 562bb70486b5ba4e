#include "memowindow/frm_memo.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <string>

#include "core/data_file.h"
#include "core/day_counts.h"
#include "core/memo_places.h"
#include "core/title.h"
#include "forms/access_key_menu.h"
#include "forms/controls/control_accessibility.h"
#include "forms/help_key.h"
#include "forms/painting.h"
#include "forms/text/font_mapping.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_state.h"
#include "sjis/sjis.h"

namespace memowindow {

namespace {

const forms::ControlSpec kMemoControls[] = {
    {.name = "Lbl1", .kind = forms::ControlKind::AutoLabel, .left = 90, .top = 90},
};

// A screen reader tells memos apart by their first line, as a person glancing at them does, and
// reads the whole text (day counts as shown, lines as lines) when one gets the focus.
void nameForScreenReaders(FrmMemo& window, const QString& shown) {
    const QString shownText = forms::ReadersText(shown);
    const QString firstLine = shownText.section(u'\n', 0, 0).trimmed();
    const QString name = firstLine.isEmpty() ? QString::fromUtf8("空のメモ") : firstLine;
    // Qt tells a reader of every name it is given, changed or not; a reader may say it again.
    if (window.accessibleName() != name) window.setAccessibleName(name);
    if (window.accessibleDescription() != shownText) window.setAccessibleDescription(shownText);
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
    : forms::HostWindow(*owner.program().services.screen, forms::WindowRole::Tool),
      owner_(owner),
      index_(index),
      controls_(*this, kMemoControls),
      lbl1_(&controls_.get<forms::AutoLabel>("Lbl1")) {
    setCaption(core::ProgramTitle());
    setHelpContext(kHelpContext);
    forms::OpenHelpOnF1(*this, owner.program().services.help);
    setTag(std::to_string(index));
    routeMouseOf(lbl1_);
    // The window itself takes the focus (it has no control that could), so that a screen reader
    // hears the memo it reaches by Tab, a click or the window manager, and reads its text.
    setFocusPolicy(Qt::StrongFocus);
}

int FrmMemo::tagIndex() const {
    int i = -1;
    const std::string& t = tag();
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
    // The whole tag must be a number within the slot range: "12" gives 12, while an empty tag,
    // "12a" or "-1" falls back to index_.
    if (ec != std::errc() || end != t.data() + t.size() || i < 0 || i >= core::kMemoSlots) return index_;
    return i;
}

void FrmMemo::Lbl1_MouseDown(const forms::MouseArgs& m) {
    HandlerScope scope(handling_);
    core::Program& program = owner_.program();
    const int i = tagIndex();
    program.shared.currentMemo = static_cast<std::int16_t>(i);
    const bool fixed = program.memo(i).isFixed();
    if (m.button == forms::kLeftButton) {
        if (!fixed) DragWindow(program, owner_.drag(), *this, DragPhase::Press, m.x, m.y);
    } else {
        emit owner_.menuRequested(i, fixed, QCursor::pos());
    }
}

void FrmMemo::keyPressEvent(QKeyEvent* event) {
    if (!forms::IsPopupMenuKey(*event)) {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) {
            HostWindow::keyPressEvent(event);
            return;
        }
        HandlerScope scope(handling_);
        const int i = tagIndex();
        switch (event->key()) {
            case Qt::Key_Right:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Up:
                focusNextPrevChild(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                owner_.program().shared.currentMemo = static_cast<std::int16_t>(i);
                owner_.editMemo(i);
                return;
            case Qt::Key_Escape:
                if (owner_.barHook_) owner_.barHook_();
                return;
            default:
                HostWindow::keyPressEvent(event);
                return;
        }
    }
    HandlerScope scope(handling_);
    core::Program& program = owner_.program();
    const int i = tagIndex();
    program.shared.currentMemo = static_cast<std::int16_t>(i);
    // From the keyboard the menu opens at the window's top left corner.
    emit owner_.menuRequested(i, program.memo(i).isFixed(), mapToGlobal(QPoint(0, 0)));
}

bool FrmMemo::focusNextPrevChild(bool next) {
    if (!owner_.focusNextMemo(tagIndex(), next) && owner_.barHook_) owner_.barHook_();
    return true;
}

void FrmMemo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow()) {
            keyboardFocus_ = false;
        } else if (!hasFocus()) {
            // Qt focuses a window that has no control of its own only when no other window had the
            // focus; a reader hears the memo it is on by that focus.
            setFocus(Qt::ActiveWindowFocusReason);
        }
        update();
    }
    HostWindow::changeEvent(event);
}

void FrmMemo::paintWindow(QPainter& painter) {
    Form_Paint(painter);
    if (!keyboardFocus_ || !isActiveWindow()) return;
    // Inside the border, in the margin around the text, in the memo's text colour.
    constexpr int kInset = 4;
    painter.setPen(QPen(forms::toQColor(owner_.program().memo(tagIndex()).ForeColor), 1, Qt::DotLine));
    painter.drawRect(kInset, kInset, width() - 1 - 2 * kInset, height() - 1 - 2 * kInset);
}

void FrmMemo::Lbl1_MouseMove(const forms::MouseArgs& m) {
    HandlerScope scope(handling_);
    core::Program& program = owner_.program();
    if (FrmMemo* w = owner_.window(program.shared.currentMemo))
        DragWindow(program, owner_.drag(), *w, DragPhase::Move, m.x, m.y);
}

void FrmMemo::Lbl1_MouseUp(const forms::MouseArgs& m) {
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
    emit owner_.editRequested(owner_.program().shared.currentMemo);
}

void FrmMemo::Form_Paint(QPainter& painter) {
    const core::Program& program = owner_.program();
    const std::uint32_t c1 = forms::ShadeColor(*this, 1);
    const std::uint32_t c2 = forms::ShadeColor(*this, 2);
    // The background was erased with the back colour before this runs.
    int pin = 0;
    switch (program.settings.Default.Waku) {
        case 1:
            forms::DrawBorder(painter, *this, backColor(), backColor());
            pin = 2;
            break;
        case 2:
            forms::DrawBorder(painter, *this, 0x000000, backColor());
            pin = 2;
            break;
        case 3:
            forms::DrawBorder(painter, *this, c1, c2);
            pin = 3;
            break;
        case 4:
            forms::DrawBevel(painter, *this, 1, 1);
            pin = 4;
            break;
        case 5:
            forms::DrawBevel(painter, *this, 1, 3);
            pin = 2;
            break;
        default:
            break;
    }
    if (program.memo(index_).isFixed()) {
        const QColor light = forms::toQColor(c2), shade = forms::toQColor(c1);
        painter.fillRect(QRect(pin, pin, 2, 2), light);
        painter.fillRect(QRect(pin + 2, pin, 1, 3), shade);
        painter.fillRect(QRect(pin, pin + 2, 3, 1), shade);
    }
}

void FitToLabel(FrmMemo& window) {
    forms::AutoLabel& label = window.Lbl1();
    const core::TwipRect l = window.childRectTwips(label);
    window.resizeTwips(l.width + FrmMemo::kLabelMargin, l.height + FrmMemo::kLabelMargin);
    window.moveChildTwips(label, FrmMemo::kLabelMargin / 2, FrmMemo::kLabelMargin / 2);
}

// ---- MemoWindows ----

void MemoWindows::LaterDelete::operator()(FrmMemo* w) const {
    if (!w) return;
    w->hide();
    // Deleting at once would destroy the object whose handler is still on the call stack.
    // deleteLater leaves that to the event loop, and the hide above takes the window off the
    // screen meanwhile.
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
            if (slot) std::erase(stack_, i);
            slot.reset();
            continue;
        }
        if (!slot) {
            slot.reset(new FrmMemo(*this, i));
            stack_.push_back(i);  // a window shown later lies above the others
        }
        FrmMemo& w = *slot;
        // A window manager may have minimised or maximised it; it goes back to its record's place.
        platform::RestoreNormalState(w);
        w.moveTwips(rec.Left, rec.Top);
        w.setBackColor(rec.BackColor);
        forms::AutoLabel& label = w.Lbl1();
        label.setFont(forms::memoFont(program_.settings.Default.Font, rec.FontSize, rec.FontBold, rec.FontItalic));
        label.setTextColor(forms::toQColor(rec.ForeColor));
        w.displayText_ = core::DisplayText(program_, rec.textField());
        const QString before = label.text();
        label.setText(platform::memoToQt(w.displayText_));
        nameForScreenReaders(w, label.text());
        forms::TellReadersTextReplaced(w, before, label.text());
        w.setTag(std::to_string(i));
        FitToLabel(w);
        // Pulled onto a screen before it is shown, so a far-off record never flashes up at a
        // position the window system cannot hold.
        KeepOnScreen(w);
        w.show();
        w.update();
        const std::int32_t fromLeft = rec.Left, fromTop = rec.Top;
        rec.Left = w.leftTwips();
        rec.Top = w.topTwips();
        core::NotePulledPlace(program_, i, fromLeft, fromTop);
    }
}

std::vector<int> MemoWindows::readingOrder() const {
    std::vector<int> order;
    for (int i = 0; i < core::kMemoSlots; ++i)
        if (FrmMemo* w = window(i); w && w->isVisible() && program_.memo(i).inUse()) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const QPoint pa = window(a)->pos(), pb = window(b)->pos();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return order;
}

bool MemoWindows::focusNextMemo(int from, bool forward) {
    const std::vector<int> order = readingOrder();
    if (order.empty()) return false;
    auto at = std::find(order.begin(), order.end(), from);
    int next;
    if (at == order.end()) {
        next = forward ? order.front() : order.back();
    } else {
        const auto pos = at - order.begin();
        const auto to = pos + (forward ? 1 : -1);
        if (to < 0 || to >= static_cast<std::ptrdiff_t>(order.size())) return false;
        next = order[static_cast<std::size_t>(to)];
    }
    FrmMemo* w = window(next);
    if (FrmMemo* old = window(from)) {
        old->keyboardFocus_ = false;
        old->update();
    }
    w->keyboardFocus_ = true;
    program_.shared.currentMemo = static_cast<std::int16_t>(next);
    w->raise();
    w->activateWindow();
    // Focused as soon as it is active, and heard so.
    w->setFocus(Qt::TabFocusReason);
    w->update();
    return true;
}

void MemoWindows::Restack() {
    std::vector<core::StackedWindow> now;
    now.reserve(stack_.size());
    for (int i : stack_)
        if (FrmMemo* w = window(i)) now.push_back({i, w->rectTwips()});
    stack_ = core::StackingOrder(now);
    for (int i : stack_) window(i)->raise();
}

void MemoWindows::BringToTop(int index) {
    if (!window(index)) return;
    std::erase(stack_, index);
    stack_.push_back(index);
    Restack();
}

void MemoWindows::ShowMemos(ShowMode mode) {
    for (int i = 0; i < core::kMemoSlots; ++i) {
        FrmMemo* w = window(i);
        // Windows are made only by RefreshMemos, so a memo that has none yet is passed over here.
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

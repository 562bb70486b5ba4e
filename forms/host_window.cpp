#include "forms/host_window.h"

#include "forms/controls/control_accessibility.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "forms/controls/control_accessibility.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_state.h"

namespace forms {

namespace {

int buttonBits(Qt::MouseButtons buttons) {
    int b = 0;
    if (buttons & Qt::LeftButton) b |= kLeftButton;
    if (buttons & Qt::RightButton) b |= kRightButton;
    if (buttons & Qt::MiddleButton) b |= kMiddleButton;
    return b;
}

int shiftBits(Qt::KeyboardModifiers mods) {
    int s = 0;
    if (mods & Qt::ShiftModifier) s |= kShiftMask;
    if (mods & Qt::ControlModifier) s |= kCtrlMask;
    if (mods & Qt::AltModifier) s |= kAltMask;
    return s;
}

}  // namespace

MouseArgs MouseArgsOf(const QMouseEvent& event, const QWidget& receiver, const TwipsSurface& surface) {
    // The coordinates are the receiver's own (a label reports its position, the background the
    // window's). They are taken from the screen position and where the window is now, not from
    // the window system's event, which may still refer to the place before the last move of a
    // drag and would make the window jump.
    const QPointF local = receiver.mapFromGlobal(event.globalPosition());
    MouseArgs m;
    m.shift = shiftBits(event.modifiers());
    m.x = static_cast<float>(local.x() * surface.twipsPerPixelX());
    m.y = static_cast<float>(local.y() * surface.twipsPerPixelY());
    // A move reports the buttons held, a press or release the button that changed.
    m.button = buttonBits(event.type() == QEvent::MouseMove ? event.buttons() : event.button());
    return m;
}

QColor toQColor(std::uint32_t rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

HostWindow::HostWindow(core::ScreenMetrics& metrics, WindowRole role, QWidget* parent)
    // Memo windows are ordinary top-level windows too: Qt makes a Qt::Tool window transient for
    // the whole program, and window managers then keep it above the bar, which a left click on
    // the bar must bring in front of the memos. They stay out of the task bar by their state.
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), TwipsSurface(metrics), role_(role) {
    // The background is painted in paintEvent with the back colour; nothing else erases it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Where the window manager would put every window at one place, the window keeps its own
    // place by bypassing it, and a click reaches the window under the pointer.
    if (!parent && platform::WindowManagerIgnoresPlaces()) setWindowFlag(Qt::X11BypassWindowManagerHint);
    InstallAccessibleFactories();
}

HostWindow::~HostWindow() = default;

int HostWindow::leftTwips() const {
    int px = pos().x();
    return px == placedPos_.x() ? leftTw_ : toIntTwips(pixelsToTwips(px, twipsPerPixelX()));
}

int HostWindow::topTwips() const {
    int py = pos().y();
    return py == placedPos_.y() ? topTw_ : toIntTwips(pixelsToTwips(py, twipsPerPixelY()));
}

int HostWindow::widthTwips() const {
    int w = QWidget::width();
    return w == placedSize_.width() ? widthTw_ : toIntTwips(pixelsToTwips(w, twipsPerPixelX()));
}

int HostWindow::heightTwips() const {
    int h = QWidget::height();
    return h == placedSize_.height() ? heightTw_ : toIntTwips(pixelsToTwips(h, twipsPerPixelY()));
}

void HostWindow::moveTwips(int left, int top) {
    QPoint px(twipsToPixels(left, twipsPerPixelX()), twipsToPixels(top, twipsPerPixelY()));
    leftTw_ = left;
    topTw_ = top;
    placedPos_ = px;
    move(px);
}

void HostWindow::resizeTwips(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    QSize px(twipsToPixelSize(width, twipsPerPixelX()), twipsToPixelSize(height, twipsPerPixelY()));
    widthTw_ = width;
    heightTw_ = height;
    resize(px);
    platform::PinWindowSize(*this);
    // The window system may refuse a size (a minimum of one pixel); remember what it took.
    placedSize_ = QWidget::size() == px ? px : QSize(-1, -1);
}

void HostWindow::setCaption(const std::string& sjisCaption) {
    caption_ = sjisCaption;
    setWindowTitle(platform::toQt(sjisCaption));
}

void HostWindow::setBackColor(std::uint32_t rgb) {
    if (rgb == backColor_) return;
    backColor_ = rgb;
    update();
}

void HostWindow::routeMouseOf(QWidget* child) {
    if (child) child->installEventFilter(this);
}

void HostWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColor_));
    paintWindow(p);
}

void HostWindow::showEvent(QShowEvent* e) {
    if (isWindow() && !e->spontaneous()) {
        platform::PinWindowSize(*this);
        if (role_ == WindowRole::Tool) {
            platform::KeepOutOfTaskBar(*this);
            platform::MarkAsUtilityWindow(*this);
            platform::LeaveProgramGroup(*this);
            platform::RefuseMinimiseAndMaximise(*this);
        }
    }
    QWidget::showEvent(e);
}

bool HostWindow::dispatchMouse(QWidget* source, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    MouseArgs m = MouseArgsOf(*me, *source, *this);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            onMouseDown(m);
            break;
        case QEvent::MouseMove:
            onMouseMove(m);
            break;
        case QEvent::MouseButtonRelease:
            onMouseUp(m);
            break;
        default:  // the second press of a double click
            onDblClick();
            break;
    }
    event->accept();
    return true;
}

void HostWindow::mousePressEvent(QMouseEvent* e) { dispatchMouse(this, e); }
void HostWindow::mouseMoveEvent(QMouseEvent* e) { dispatchMouse(this, e); }
void HostWindow::mouseReleaseEvent(QMouseEvent* e) { dispatchMouse(this, e); }
void HostWindow::mouseDoubleClickEvent(QMouseEvent* e) { dispatchMouse(this, e); }

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    if (auto* w = qobject_cast<QWidget*>(watched); w && w != this && w->parentWidget()) return dispatchMouse(w, event);
    return QWidget::eventFilter(watched, event);
}

}  // namespace forms

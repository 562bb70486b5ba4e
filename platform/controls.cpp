#include "platform/controls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "platform/access_key_menu.h"

namespace platform {

// ---- TextLabel ----

TextLabel::TextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TextLabel::setBordered(bool bordered) {
    if (bordered == bordered_) return;
    bordered_ = bordered;
    // The text keeps clear of the line.
    setContentsMargins(bordered ? QMargins(1, 1, 1, 1) : QMargins());
    update();
}

void TextLabel::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    QPainter p(this);
    if (bordered_) {
        p.setPen(Qt::black);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
        p.drawRect(2, 2, width() - 5, height() - 5);
    }
}

void TextLabel::clickAsMouse(Qt::MouseButton button) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QPointF global = mapToGlobal(centre);
    // A handler of the press may close the window and take the label with it.
    QPointer<TextLabel> self(this);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
    if (!self) return;
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

void TextLabel::keyPressEvent(QKeyEvent* event) {
    if (focusPolicy() != Qt::NoFocus && !event->isAutoRepeat()) {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain &&
            (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            event->accept();
            clickAsMouse(Qt::LeftButton);
            return;
        }
        if (IsPopupMenuKey(*event)) {
            event->accept();
            clickAsMouse(Qt::RightButton);
            return;
        }
    }
    QLabel::keyPressEvent(event);
}

FocusScrollBar::FocusScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void FocusScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(1, 1, width() - 3, height() - 3);
}

// ---- Line and shape ----

LineControl::LineControl(QWidget* parent, bool fallsToTheRight) : QWidget(parent), fallsToTheRight_(fallsToTheRight) {}

void LineControl::setColor(const QColor& c) {
    color_ = c;
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(color_);
    const int r = width() - 1, b = height() - 1;
    if (fallsToTheRight_)
        p.drawLine(0, 0, r, b);
    else
        p.drawLine(0, b, r, 0);
}

ShapeControl::ShapeControl(QWidget* parent) : QWidget(parent) {}

void ShapeControl::setColor(const QColor& c) {
    color_ = c;
    update();
}

void ShapeControl::setBorderWidth(int pixels) {
    borderWidth_ = std::max(1, pixels);
    update();
}

void ShapeControl::setBorderVisible(bool visible) {
    borderVisible_ = visible;
    update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
    if (!borderVisible_) return;
    QPainter p(this);
    // Rings from the edge inwards, so the whole border lies inside the box.
    for (int i = 0; i < borderWidth_; ++i) {
        const int w = width() - 1 - 2 * i, h = height() - 1 - 2 * i;
        if (w < 0 || h < 0) break;
        p.setPen(color_);
        p.drawRect(i, i, w, h);
    }
}

}  // namespace platform

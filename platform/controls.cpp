#include "platform/controls.h"

#include <QPainter>
#include <algorithm>

namespace platform {

// ---- ValueBar ----

ValueBar::ValueBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    // A scroll bar's controls are inverted (Up goes to the top, which is its minimum); a bar that
    // sets a value reads from left to right and from low to high.
    setInvertedControls(false);
}

// ---- TextLabel ----

TextLabel::TextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Text that looks like markup is shown literally instead of being interpreted by QLabel.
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
    // The base class paints first, so the border lies on top of the label's background.
    QLabel::paintEvent(e);
    if (!bordered_) return;
    QPainter p(this);
    p.setPen(Qt::black);
    // An outline one pixel wide covers one pixel more than the given size, hence the - 1.
    p.drawRect(0, 0, width() - 1, height() - 1);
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
    // Last pixel inside the box. In a box one pixel high b is 0, and both directions draw the same
    // horizontal line.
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
    // The width never drops below 1; hiding the border is left to setBorderVisible.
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
        // Each ring loses one pixel per side. A 5 by 5 box gives sizes 4, 2 and 0, then -2 ends
        // the loop, however wide the border is.
        const int w = width() - 1 - 2 * i, h = height() - 1 - 2 * i;
        if (w < 0 || h < 0) break;
        p.setPen(color_);
        p.drawRect(i, i, w, h);
    }
}

}  // namespace platform

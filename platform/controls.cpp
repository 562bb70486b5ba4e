#include "platform/controls.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "platform/control_accessibility.h"

namespace platform {

// ---- AutoLabel ----

AutoLabel::AutoLabel(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactories();
    setAutoFillBackground(false);
    fit();
}

void AutoLabel::setText(const QString& text) {
    if (text == text_ && !lines_.isEmpty()) return;
    text_ = text;
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    lines_ = text_.split(kBreak);
    fit();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void AutoLabel::setTextColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void AutoLabel::setAlignment(Align align) {
    align_ = align;
    keepAnchor();
    update();
}

QSize AutoLabel::sizeHint() const {
    const QFontMetrics fm(font());
    int w = 0;
    for (const QString& line : lines_) w = std::max(w, fm.horizontalAdvance(line));
    const int n = std::max<int>(1, static_cast<int>(lines_.size()));
    return QSize(w, fm.height() + (n - 1) * fm.lineSpacing());
}

void AutoLabel::keepAnchor() {
    switch (align_) {
        case Align::Left:
            anchorX_ = x();
            break;
        case Align::Centre:
            anchorX_ = x() + width() / 2;
            break;
        case Align::Right:
            anchorX_ = x() + width();
            break;
    }
}

void AutoLabel::fit() {
    if (lines_.isEmpty()) lines_ = QStringList{QString()};
    const QSize size = sizeHint();
    // Moved by the program since the last fit: the label stands at its new place from now on.
    if (pos() != fittedAt_) keepAnchor();
    switch (align_) {
        case Align::Left:
            resize(size);
            break;
        case Align::Centre:
            setGeometry(anchorX_ - size.width() / 2, y(), size.width(), size.height());
            break;
        case Align::Right:
            setGeometry(anchorX_ - size.width(), y(), size.width(), size.height());
            break;
    }
    fittedAt_ = pos();
}

void AutoLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(color_);
    const QFontMetrics fm(font());
    int y = fm.ascent();
    for (const QString& line : lines_) {
        const int free = width() - fm.horizontalAdvance(line);
        const int x = align_ == Align::Centre ? free / 2 : align_ == Align::Right ? free : 0;
        p.drawText(x, y, line);
        y += fm.lineSpacing();
    }
}

void AutoLabel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) fit();
    QWidget::changeEvent(e);
}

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
    if (!bordered_) return;
    QPainter p(this);
    p.setPen(Qt::black);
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

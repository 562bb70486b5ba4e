#include "forms/controls/controls.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

#include "forms/access_key_menu.h"
#include "forms/controls/list_box.h"

namespace forms {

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

namespace {

const QChar kEllipsis(0x2026);

}  // namespace

bool TextLabel::cut() const {
    if (text().isEmpty()) return false;
    const QRect area = contentsRect();
    const QFontMetrics fm(font());
    const QRect need = fm.boundingRect(area, Qt::TextWordWrap | alignment(), text());
    // The labels of the design are about one line high: a line a pixel taller than the label
    // still shows whole, so what counts is the number of lines.
    const int line = std::max(1, fm.lineSpacing());
    const int lines = std::max(1, area.height() / line);
    return (need.height() + line / 2) / line > lines || need.width() > area.width();
}

void TextLabel::paintEvent(QPaintEvent* e) {
    const bool isCut = cut();
    if (!isCut) QLabel::paintEvent(e);
    QPainter p(this);
    if (isCut) {
        // One line, as much as fits, and the sign that there is more.
        const QRect area = contentsRect();
        p.setPen(palette().color(foregroundRole()));
        p.setFont(font());
        const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, area.width());
        p.drawText(area, (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine, shown);
        p.setFont(QFont());
    }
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

bool TextLabel::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (cut())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(e);
}

// ---- ChoiceBox ----

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {
    // A reader hears the entries of the list as those of a list box: the current one is focused
    // only while the list is open.
    setView(new ChoiceList);
}

QRect ChoiceBox::textArea() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).adjusted(1, 0, -1, 0);
}

bool ChoiceBox::cut() const {
    return !isEditable() && fontMetrics().horizontalAdvance(currentText()) > textArea().width();
}

void ChoiceBox::paintEvent(QPaintEvent* e) {
    if (isEditable()) {
        QComboBox::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = fontMetrics().elidedText(opt.currentText, Qt::ElideRight, textArea().width());
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

bool ChoiceBox::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (cut())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), currentText(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QComboBox::event(e);
}

void ChoiceBox::showPopup() {
    // A style that opens the list around the chosen entry shows every entry at once, however
    // many there are: a list of the installed fonts then stands taller than the screen.
    if (const QScreen* s = screen()) {
        const int row = std::max(1, view() ? view()->sizeHintForRow(0) : fontMetrics().height());
        setMaxVisibleItems(std::max(5, s->availableGeometry().height() * 2 / 3 / row));
    }
    QComboBox::showPopup();
}

FocusScrollBar::FocusScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

ValueBar::ValueBar(QWidget* parent) : FocusScrollBar(Qt::Horizontal, parent) {
    // A scroll bar's controls are inverted (Up goes to the top, which is its minimum); a bar that
    // sets a value reads from left to right and from low to high.
    setInvertedControls(false);
}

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

}  // namespace forms

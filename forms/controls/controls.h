// The controls of the program's windows that Qt has no widget for: a label that sizes itself to its
// text (auto_label.h), a fixed label that may carry a single border, a straight line and a
// rectangle outline.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include "forms/controls/auto_label.h"

namespace forms {

// A label of fixed size whose text wraps at word boundaries; with a border it is framed by a
// single black line, as the colour swatches and day cells are (whatever their text colour).
// A label that takes the focus (a swatch, a day) shows a dotted mark inside its border in its
// text colour, and answers the keys as its mouse: Space and Enter are a click of the left
// button, the Menu key and Shift+F10 one of the right button, so its handlers need not know
// where the press came from. A text too long for the label ends in "…" and shows whole as a
// tool tip (unless the program gave the label a tool tip of its own).
class TextLabel : public QLabel {
    Q_OBJECT

public:
    explicit TextLabel(const QString& text, QWidget* parent = nullptr);
    void setBordered(bool bordered);
    bool bordered() const { return bordered_; }

    // A press and release of `button` in the middle of the label, as the mouse makes them.
    void clickAsMouse(Qt::MouseButton button);
    // The text does not fit: it is drawn cut, ending in "…".
    bool cut() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool bordered_ = false;
};

// A scroll bar that shows when it has the focus (the style draws no mark of its own), so that
// Tab visibly reaches it.
class FocusScrollBar : public QScrollBar {
    Q_OBJECT

public:
    FocusScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A horizontal bar that sets a value (the colour bars): it moves as a slider does, Right, Up and
// PageUp raising the value, Left, Down and PageDown lowering it, whereas a scroll bar's Up and
// PageUp go towards the start. Screen readers see it as a slider.
class ValueBar : public FocusScrollBar {
    Q_OBJECT

public:
    explicit ValueBar(QWidget* parent);
};

// A drop-down list without typing whose chosen entry, when too long for the box, ends in "…"
// and shows whole as a tool tip; its list opens no taller than a few entries less than the
// screen holds.
class ChoiceBox : public QComboBox {
    Q_OBJECT

public:
    explicit ChoiceBox(QWidget* parent);
    // The chosen entry does not fit the box.
    bool cut() const;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect textArea() const;
};

// A straight line between two corners of its box.
class LineControl : public QWidget {
    Q_OBJECT

public:
    LineControl(QWidget* parent, bool fallsToTheRight);
    void setColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool fallsToTheRight_;  // from top left to bottom right; otherwise bottom left to top right
    QColor color_{Qt::black};
};

// A rectangle outline, its border drawn inside the box; without a border it shows nothing.
class ShapeControl : public QWidget {
    Q_OBJECT

public:
    explicit ShapeControl(QWidget* parent);
    void setColor(const QColor& c);
    const QColor& color() const { return color_; }
    void setBorderWidth(int pixels);
    int borderWidth() const { return borderWidth_; }
    void setBorderVisible(bool visible);
    bool borderVisible() const { return borderVisible_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_{Qt::black};
    int borderWidth_ = 1;
    bool borderVisible_ = true;
};

}  // namespace forms

// The controls of the program's windows that Qt has no widget for: a label that sizes itself to its
// text (auto_label.h), a fixed label that may carry a single border, a straight line and a
// rectangle outline.
#pragma once

#include <QColor>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include "platform/auto_label.h"

namespace platform {

// A label of fixed size whose text wraps at word boundaries; with a border it is framed by a
// single black line, as the colour swatches and day cells are (whatever their text colour).
class TextLabel : public QLabel {
    Q_OBJECT

public:
    explicit TextLabel(const QString& text, QWidget* parent = nullptr);
    void setBordered(bool bordered);
    bool bordered() const { return bordered_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool bordered_ = false;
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

// A horizontal bar that sets a value (the colour bars): it moves as a slider does, Right, Up and
// PageUp raising the value, Left, Down and PageDown lowering it, whereas a scroll bar's Up and
// PageUp go towards the start. Screen readers see it as a slider.
class ValueBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ValueBar(QWidget* parent);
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

}  // namespace platform

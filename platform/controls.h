// The controls of the program's windows that Qt has no widget for: a label that sizes itself to its
// text, a fixed label that may carry a single border, a straight line and a rectangle outline.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace platform {

// Where a label's text stands; for a self-sizing label also the point that stays put when it
// grows or shrinks (its left edge, its middle, its right edge).
enum class Align { Left, Centre, Right };

// A label that sizes itself to its text: as wide as its widest line and one line height per
// line (a line break is CR LF, or a lone CR or LF); an empty text keeps the height of one line.
// The background stays transparent; the text is drawn as it is (no access keys, no wrapping).
// Screen readers read it as a text label with its text.
class AutoLabel : public QWidget {
    Q_OBJECT

public:
    explicit AutoLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setTextColor(const QColor& color);
    const QColor& textColor() const { return color_; }
    // Centre: the label keeps its middle where it is now when its text changes; Right: its right
    // edge. Lines of different widths stand the same way inside the label.
    void setAlignment(Align align);
    Align alignment() const { return align_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void fit();
    void keepAnchor();

    QString text_;
    QStringList lines_;
    QColor color_{Qt::black};
    Align align_ = Align::Left;
    int anchorX_ = 0;  // pixels in the parent: the middle or the right edge
    QPoint fittedAt_;  // where the last fit left the label
};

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

// A label that sizes itself to its text, as the program's labels without a fixed size do (the
// bar's clock among them).
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <vector>

namespace forms {

// Where a label's text stands; for a self-sizing label also the point that stays put when it
// grows or shrinks (its left edge, its middle, its right edge).
enum class Align { Left, Centre, Right };

// As wide as its widest line and one line height per line (a line break is CR LF, or a lone CR or
// LF); an empty text keeps the height of one line. The background stays transparent; the text is
// drawn as it is (no access keys, no wrapping). Screen readers read it as a text label with its
// text. A new text is a repaint of the label.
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
    // Each line laid out once per text and font: its width and its glyphs for every paint.
    void measure();
    void fit();
    void keepAnchor();

    QString text_;
    QStringList lines_{QString()};
    std::vector<std::unique_ptr<QTextLayout>> layouts_;
    std::vector<int> widths_{0};
    QColor color_{Qt::black};
    Align align_ = Align::Left;
    int anchorX_ = 0;  // pixels in the parent: the middle or the right edge
    QPoint fittedAt_;  // where the last fit left the label
};

}  // namespace forms

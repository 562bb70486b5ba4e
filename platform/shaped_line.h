// One line of text shaped once for a font: measured and drawn from the same glyphs, so that a label
// whose text changes shapes it once per change instead of at every measure and every paint.
// Drawn, it gives the pixels that QPainter::drawText gives for the same text and font; its width is
// QFontMetrics::horizontalAdvance of the text.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

namespace platform {

class ShapedLine {
public:
    ShapedLine() = default;
    ShapedLine(const QString& text, const QFont& font, Qt::LayoutDirection direction = Qt::LeftToRight);

    const QString& text() const { return text_; }
    int width() const { return width_; }

    // Draws the line with the painter's pen, its baseline starting at `origin`.
    void draw(QPainter& painter, QPointF origin) const;

    // The left edge (in the coordinates of the origins) of the part where the two lines, drawn at
    // their origins with the same pen, differ: the ink of the first glyph that is not the same glyph
    // of the same font at the same place, or of any glyph after it in either line, with a pixel to
    // spare for antialiasing. Nothing when both draw the same glyphs at the same places.
    static std::optional<int> firstDifference(const ShapedLine& a, QPointF aOrigin, const ShapedLine& b,
                                              QPointF bOrigin);

private:
    QString text_;
    std::vector<QGlyphRun> runs_;  // glyph positions relative to the start of the baseline
    int width_ = 0;
};

}  // namespace platform

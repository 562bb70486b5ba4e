#include "platform/shaped_line.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Antialiasing and hinting may put a glyph's coverage a pixel outside its outline's box.
constexpr int kInkSpare = 1;

// The glyphs of a line in drawing order, one at a time across its runs.
class GlyphWalk {
public:
    GlyphWalk(const std::vector<QGlyphRun>& runs, QPointF origin) : runs_(runs), origin_(origin) { settle(); }
    bool atEnd() const { return run_ >= runs_.size(); }
    const QGlyphRun& run() const { return runs_[run_]; }
    quint32 glyph() const { return indexes_[glyph_]; }
    QPointF position() const { return origin_ + positions_[glyph_]; }
    qreal inkLeft() const { return position().x() + run().rawFont().boundingRect(glyph()).left(); }
    void next() {
        ++glyph_;
        settle();
    }

private:
    // On a glyph, or at the end: runs without glyphs are passed over.
    void settle() {
        while (run_ < runs_.size()) {
            if (glyph_ == 0) {
                indexes_ = runs_[run_].glyphIndexes();
                positions_ = runs_[run_].positions();
            }
            if (glyph_ < static_cast<std::size_t>(indexes_.size())) return;
            ++run_;
            glyph_ = 0;
        }
    }

    const std::vector<QGlyphRun>& runs_;
    QPointF origin_;
    std::size_t run_ = 0;
    std::size_t glyph_ = 0;
    QList<quint32> indexes_;
    QList<QPointF> positions_;
};

bool sameDrawing(const GlyphWalk& a, const GlyphWalk& b) {
    return a.glyph() == b.glyph() && a.position() == b.position() && a.run().rawFont() == b.run().rawFont() &&
           a.run().flags() == b.run().flags();
}

qreal leftmostInk(GlyphWalk walk) {
    qreal left = std::numeric_limits<qreal>::max();
    for (; !walk.atEnd(); walk.next()) left = std::min(left, walk.inkLeft());
    return left;
}

}  // namespace

ShapedLine::ShapedLine(const QString& text, const QFont& font, Qt::LayoutDirection direction) : text_(text) {
    // One line as QPainter::drawText lays it out: no wrapping.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);

    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);  // the glyphs below come from this shaping, not from a second one
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    width_ = qRound(line.horizontalAdvance());
    const qreal baseline = line.y() + line.ascent();
    const QList<QGlyphRun> runs = line.glyphRuns();
    runs_.reserve(static_cast<std::size_t>(runs.size()));
    for (QGlyphRun run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.ry() -= baseline;
        run.setPositions(positions);
        runs_.push_back(std::move(run));
    }
}

void ShapedLine::draw(QPainter& painter, QPointF origin) const {
    for (const QGlyphRun& run : runs_) painter.drawGlyphRun(origin, run);
}

std::optional<int> ShapedLine::firstDifference(const ShapedLine& a, QPointF aOrigin, const ShapedLine& b,
                                               QPointF bOrigin) {
    GlyphWalk wa(a.runs_, aOrigin), wb(b.runs_, bOrigin);
    while (!wa.atEnd() && !wb.atEnd() && sameDrawing(wa, wb)) {
        wa.next();
        wb.next();
    }
    if (wa.atEnd() && wb.atEnd()) return std::nullopt;
    const qreal left = std::min(leftmostInk(wa), leftmostInk(wb));
    return static_cast<int>(std::floor(left)) - kInkSpare;
}

}  // namespace platform

/*
 * Keeps a label exactly as large as its text. A new text is split into lines, measure() lays each
 * one out into layouts_ and widths_, fit() resizes the label around its anchor, and paintEvent()
 * draws the stored layouts without laying out again. measure() has to run before fit(), because
 * sizeHint() reads widths_, and entry i of widths_ and layouts_ belongs to the same line.
 */
#include "forms/controls/auto_label.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "forms/controls/control_accessibility.h"

namespace forms {

AutoLabel::AutoLabel(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactories();
    setAutoFillBackground(false);
    measure();
    fit();
}

void AutoLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    lines_ = text_.split(kBreak);
    measure();
    // A label that moves or shrinks leaves its old place to the parent's repaint.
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

// Takes the anchor from where the label stands now, so the alignment alone does not move it; the
// next fit() holds that point.
void AutoLabel::setAlignment(Align align) {
    align_ = align;
    keepAnchor();
    update();
}

void AutoLabel::measure() {
    layouts_.clear();
    widths_.clear();
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(layoutDirection());
    for (const QString& line : lines_) {
        auto layout = std::make_unique<QTextLayout>(line, font());
        layout->setTextOption(option);
        // Without the cache the layout drops most of its work after endLayout() and has to redo it
        // for each paint.
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine l = layout->createLine();
        layout->endLayout();
        // As QFontMetrics::horizontalAdvance measures it: trailing blanks included.
        widths_.push_back(l.isValid() ? qRound(l.horizontalAdvance()) : 0);
        layouts_.push_back(std::move(layout));
    }
}

// widths_ must not be empty here: splitting an empty text still gives one empty line, and the
// member starts with one 0. With a font height of 16 and a line spacing of 18, three lines are 16
// + 2 * 18 = 52 high.
QSize AutoLabel::sizeHint() const {
    const QFontMetrics fm(font());
    const int w = *std::max_element(widths_.begin(), widths_.end());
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
    // A centred label at x 100 and 40 wide has its anchor at 120; grown to 60 it moves to 120 - 30
    // = 90. keepAnchor() reads the old width, so it has to come before the resize.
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
    // Noted after the label's own move, so that the next fit() does not take it for one by the
    // program.
    fittedAt_ = pos();
}

void AutoLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(color_);
    const QFontMetrics fm(font());
    int baseline = fm.ascent();
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        const int free = width() - widths_[i];
        const int x = align_ == Align::Centre ? free / 2 : align_ == Align::Right ? free : 0;
        // On the label font's baseline, whatever the ascent of a fallback font in the line.
        if (layouts_[i]->lineCount() > 0) layouts_[i]->draw(&p, QPointF(x, baseline - layouts_[i]->lineAt(0).ascent()));
        baseline += fm.lineSpacing();
    }
}

void AutoLabel::changeEvent(QEvent* e) {
    // QWidget repaints the label for these itself.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LayoutDirectionChange) {
        // The stored layouts still hold the old font and direction.
        measure();
        fit();
    }
    QWidget::changeEvent(e);
}

}  // namespace forms

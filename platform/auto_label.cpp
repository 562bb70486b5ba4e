#include "platform/auto_label.h"

#include <QAccessible>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "platform/control_accessibility.h"
#include "platform/timed_present.h"
#include "platform/window_present.h"

namespace platform {

AutoLabel::AutoLabel(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactories();
    setAutoFillBackground(false);
    lines_ = shapeLines(text_);
    fit();
}

AutoLabel::~AutoLabel() = default;

void AutoLabel::setText(const QString& text) {
    if (text == text_) return;
    const QString previous = std::exchange(text_, text);
    // While the texts are shown one by one the screen's frame rate is learnt, to hand them over.
    if (presenter_ && !handedOver_ && !prepared_.empty()) presenter_->sample();
    if (!followHandedOver(previous) && !showPrepared(previous)) {
        if (!prepared_.empty()) dropPrepared();  // the texts to come are not what was prepared
        std::vector<ShapedLine> before = std::exchange(lines_, shapeLines(text_));
        const QRect placed = geometry();
        fit();
        // A label that moved or changed its size is repainted whole, old place and new.
        if (geometry() != placed || before.size() != lines_.size()) {
            update();
        } else if (const QRect changed = changedPart(before, lines_); !changed.isEmpty()) {
            update(changed);
        }
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void AutoLabel::setTextColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    dropPrepared();
    update();
}

void AutoLabel::setAlignment(Align align) {
    align_ = align;
    dropPrepared();
    keepAnchor();
    update();
}

QSize AutoLabel::sizeHint() const { return sizeOf(lines_); }

QSize AutoLabel::sizeOf(const std::vector<ShapedLine>& lines) const {
    const QFontMetrics fm(font());
    int w = 0;
    for (const ShapedLine& line : lines) w = std::max(w, line.width());
    const int n = std::max<int>(1, static_cast<int>(lines.size()));
    return QSize(w, fm.height() + (n - 1) * fm.lineSpacing());
}

std::vector<ShapedLine> AutoLabel::shapeLines(const QString& text) const {
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList split = text.split(kBreak);
    const QFont f = font();
    std::vector<ShapedLine> lines;
    lines.reserve(static_cast<std::size_t>(split.size()));
    for (const QString& line : split) lines.emplace_back(line, f, layoutDirection());
    return lines;
}

QPointF AutoLabel::lineOrigin(std::size_t i, int lineWidth) const {
    const QFontMetrics fm(font());
    const int free = width() - lineWidth;
    const int x = align_ == Align::Centre ? free / 2 : align_ == Align::Right ? free : 0;
    return QPointF(x, fm.ascent() + static_cast<int>(i) * fm.lineSpacing());
}

void AutoLabel::drawLines(QPainter& painter, const std::vector<ShapedLine>& lines) const {
    painter.setPen(color_);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].draw(painter, lineOrigin(i, lines[i].width()));
}

QRect AutoLabel::changedPart(const std::vector<ShapedLine>& before, const std::vector<ShapedLine>& after) const {
    if (before.size() != after.size()) return rect();
    int left = width();
    for (std::size_t i = 0; i < after.size(); ++i) {
        const ShapedLine& was = before[i];
        const ShapedLine& now = after[i];
        if (const auto at =
                ShapedLine::firstDifference(was, lineOrigin(i, was.width()), now, lineOrigin(i, now.width())))
            left = std::min(left, *at);
    }
    // Glyphs reach above and below their lines; the label's height is cheap to repaint.
    left = std::max(left, 0);
    return QRect(left, 0, width() - left, height());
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
    // Painted while the server shows the texts handed over (the window recreated, or the label's
    // window uncovered after they were withdrawn): what it paints is the text of now.
    if (handedOver_) {
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
        while (!prepared_.empty() && prepared_.front().due.realtimeNs <= now) {
            text_ = prepared_.front().text;
            lines_ = std::move(prepared_.front().lines);
            prepared_.pop_front();
        }
    }
    QPainter p(this);
    drawLines(p, lines_);
}

void AutoLabel::changeEvent(QEvent* e) {
    // QWidget repaints the label for these itself.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LayoutDirectionChange) {
        dropPrepared();
        lines_ = shapeLines(text_);
        fit();
    }
    QWidget::changeEvent(e);
}

void AutoLabel::moveEvent(QMoveEvent* e) {
    dropPrepared();
    QWidget::moveEvent(e);
}

void AutoLabel::resizeEvent(QResizeEvent* e) {
    dropPrepared();
    QWidget::resizeEvent(e);
}

// ---- Texts prepared ahead ----

bool AutoLabel::canPrepare() const { return standsAlone() && CanPresent(*this); }

void AutoLabel::prepareTexts(const QStringList& coming) { prepareTexts(coming, {}); }

void AutoLabel::prepareTexts(const QStringList& coming, const std::vector<Due>& due) {
    // Texts still with the server would show over the new ones. Once they are all shown, the
    // server's window shows the text of now and stays for the texts to come.
    if (handedOver_ && !prepared_.empty()) endHandOver();
    handedOver_ = false;
    prepareAndHandOver(coming, due);
    // Texts the label shows itself must not go under the server's window.
    if (!handedOver_ && presenter_ && presenter_->showing()) {
        presenter_->withdraw();
        update();
    }
}

void AutoLabel::prepareAndHandOver(const QStringList& coming, const std::vector<Due>& due) {
    if (!canPrepare()) return;
    const std::optional<QImage> under = PictureUnder(*this);
    if (!under) return;
    const auto drawnOver = [&](const QRect& part, const std::vector<ShapedLine>& lines) {
        QImage pixels = under->copy(part);
        QPainter p(&pixels);
        p.translate(-part.topLeft());
        drawLines(p, lines);
        return pixels;
    };
    // Made anew from the window as it paints now; those still to come follow on from it.
    prepared_.clear();
    shown_ = drawnOver(rect(), lines_);

    // More than a clock needs for a minute or two.
    constexpr std::size_t kMostPrepared = 150;
    QString after = text_;
    const std::vector<ShapedLine>* afterLines = &lines_;
    for (const QString& text : coming) {
        if (prepared_.size() >= kMostPrepared) break;
        if (text == after) continue;
        std::vector<ShapedLine> lines = shapeLines(text);
        if (sizeOf(lines) != size()) break;  // the label would resize: the rest follows it
        const QRect part = changedPart(*afterLines, lines);
        QImage pixels = part.isEmpty() ? QImage() : drawnOver(part, lines);
        const Due when = prepared_.size() < due.size() ? due[prepared_.size()] : Due{};
        prepared_.push_back({text, std::exchange(after, text), std::move(lines), part, std::move(pixels), when});
        afterLines = &prepared_.back().lines;
    }
    if (due.size() == static_cast<std::size_t>(coming.size()) && !prepared_.empty()) handOver();
}

bool AutoLabel::couldHandOver() const {
    return !handedOver_ && presenter_ && presenter_->ready() && !QAccessible::isActive();
}

std::optional<std::int64_t> AutoLabel::handedOverUntil() const {
    if (!handedOver_ || prepared_.empty()) return std::nullopt;
    return prepared_.back().due.mark;
}

void AutoLabel::clockChanged() {
    endHandOver();
    presenter_.reset();
    presenterTried_ = false;
}

void AutoLabel::handOver() {
    // A screen reader reads the label's text whenever it likes: it must be the text of now.
    if (QAccessible::isActive()) return;
    if (presenter_ && presenter_->broken()) {
        presenter_.reset();  // made anew for the window as it is now
        presenterTried_ = false;
    }
    if (!presenter_ && !presenterTried_) {
        presenterTried_ = true;
        presenter_ = TimedPresent::create(*this);
        if (presenter_) presenter_->setLost([this] { lostHandOver(); });
    }
    if (!presenter_) return;
    presenter_->sample();  // the rate, refined with every minute
    if (!presenter_->ready()) return;
    std::vector<TimedPresent::Frame> frames;
    frames.reserve(prepared_.size());
    for (const Prepared& next : prepared_)
        if (!next.pixels.isNull()) frames.push_back({next.pixels, next.part.topLeft(), next.due.realtimeNs});
    handedOver_ = presenter_->show(shown_, frames);
    if (!handedOver_) {
        if (presenter_->showing()) update();
        // Made anew for the window as it is now (a window made again, a connection lost).
        presenter_.reset();
        presenterTried_ = false;
    }
}

bool AutoLabel::followHandedOver(const QString& previous) {
    if (!handedOver_) return false;
    // Along the chain of texts from the one shown before.
    QString after = previous;
    for (std::size_t i = 0; i < prepared_.size() && prepared_[i].after == after; ++i) {
        if (prepared_[i].text == text_) {
            lines_ = std::move(prepared_[i].lines);
            prepared_.erase(prepared_.begin(), prepared_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return true;
        }
        after = prepared_[i].text;
    }
    endHandOver();  // the label goes another way than the server: it paints itself again
    return false;
}

void AutoLabel::endHandOver() {
    if (!handedOver_) return;
    handedOver_ = false;
    prepared_.clear();
    shown_ = QImage();
    if (presenter_) presenter_->withdraw();
    // Under the server's window the label's own painting is as old as the hand-over.
    update();
}

void AutoLabel::lostHandOver() {
    if (!handedOver_) return;
    endHandOver();
    emit handOverEnded();
}

void AutoLabel::dropPrepared() {
    endHandOver();
    prepared_.clear();
    shown_ = QImage();
}

bool AutoLabel::showPrepared(const QString& previous) {
    if (prepared_.empty() || prepared_.front().text != text_ || prepared_.front().after != previous) return false;
    Prepared next = std::move(prepared_.front());
    prepared_.pop_front();
    if (!next.part.isEmpty() && !ReplaceShown(*this, shown_, next.pixels, next.part.topLeft())) {
        // The window was painted otherwise under the label since: nothing prepared fits any more.
        dropPrepared();
        std::vector<ShapedLine> before = std::exchange(lines_, std::move(next.lines));
        update(changedPart(before, lines_));
        return true;
    }
    lines_ = std::move(next.lines);
    return true;
}

bool AutoLabel::standsAlone() const {
    // The picture under the label is the window's own painting: no parent between them, no other
    // control over it.
    QWidget* window = this->window();
    if (window == this || parentWidget() != window || !isVisible()) return false;
    for (const QObject* o : window->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && w != this && !w->isWindow() && w->isVisible() && w->geometry().intersects(geometry())) return false;
    }
    return findChildren<QWidget*>().isEmpty();
}

}  // namespace platform

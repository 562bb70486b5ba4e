// A label that sizes itself to its text, as the program's labels without a fixed size do (the
// bar's clock among them).
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/shaped_line.h"

namespace platform {

class TimedPresent;

// Where a label's text stands; for a self-sizing label also the point that stays put when it
// grows or shrinks (its left edge, its middle, its right edge).
enum class Align { Left, Centre, Right };

// As wide as its widest line and one line height per line (a line break is CR LF, or a lone CR or
// LF); an empty text keeps the height of one line. The background stays transparent; the text is
// drawn as it is (no access keys, no wrapping). Screen readers read it as a text label with its
// text.
// Each line is shaped once per text or font. A new text of the same size repaints only from the
// first glyph that changed: a clock that ticks redraws its last digits, not the whole label.
class AutoLabel : public QWidget {
    Q_OBJECT

public:
    explicit AutoLabel(QWidget* parent = nullptr);
    ~AutoLabel() override;
    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setTextColor(const QColor& color);
    const QColor& textColor() const { return color_; }
    // Centre: the label keeps its middle where it is now when its text changes; Right: its right
    // edge. Lines of different widths stand the same way inside the label.
    void setAlignment(Align align);
    Align alignment() const { return align_; }
    QSize sizeHint() const override;

    // Texts the label is about to show, each after the one before it (the first after the text it
    // shows now). They are shaped and drawn now, over what the window paints under the label as it
    // stands; when one follows the text before it and the screen still shows the label as it was
    // drawn, the part that changed is copied straight to the screen, past the repaint: a clock's
    // tick is then a copy of its last digits. Only a text that keeps the label's size is prepared,
    // and only while the label stands alone on a window that is shown. Another text or a change of
    // the label's font, colour or alignment drops them all; a window painted otherwise under the
    // label since drops them when the next one comes.
    void prepareTexts(const QStringList& coming);

    // When each coming text is due: the caller's own mark for it and its moment on the wall clock.
    struct Due {
        std::int64_t mark = 0;
        std::int64_t realtimeNs = 0;
    };
    // As above, each text with the moment it is due. Where the display server can show them
    // itself at their moments (see TimedPresent), they are handed over and the program need not
    // wake for them: setText with each of them then changes nothing on the screen. The first call
    // only starts to learn the screen's frame rate; a later one hands over once it is known.
    void prepareTexts(const QStringList& coming, const std::vector<Due>& due);
    // The server could take the prepared texts now, but they are not handed over yet.
    bool couldHandOver() const;
    // The mark of the last text handed over and still to come: until then the label needs nobody.
    std::optional<std::int64_t> handedOverUntil() const;
    // The wall clock was set or the machine slept: the texts handed over are withdrawn, and what
    // was learnt of the screen's frames is learnt anew.
    void clockChanged();
    // Texts can be prepared now.
    bool canPrepare() const;
    // How many prepared texts are still to come.
    int preparedCount() const { return static_cast<int>(prepared_.size()); }
    void dropPrepared();

signals:
    // The server stopped showing the texts handed over before their end (its window went, the
    // connection broke, the label moved to another screen): the caller must see to them again.
    void handOverEnded();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    struct Prepared {
        QString text;
        QString after;  // the text it follows
        std::vector<ShapedLine> lines;
        QRect part;     // what changes after that text, in the label
        QImage pixels;  // of that part (none when nothing changes)
        Due due;
    };

    std::vector<ShapedLine> shapeLines(const QString& text) const;
    QSize sizeOf(const std::vector<ShapedLine>& lines) const;
    // Where line i starts its baseline in the label.
    QPointF lineOrigin(std::size_t i, int lineWidth) const;
    void drawLines(QPainter& painter, const std::vector<ShapedLine>& lines) const;
    // The part of the label that drawing `after` instead of `before` changes.
    QRect changedPart(const std::vector<ShapedLine>& before, const std::vector<ShapedLine>& after) const;
    // The new text was prepared after the previous one: its changed part is on the screen.
    bool showPrepared(const QString& previous);
    bool standsAlone() const;
    // The texts handed over are shown by the server: the label follows them.
    bool followHandedOver(const QString& text);
    void prepareAndHandOver(const QStringList& coming, const std::vector<Due>& due);
    void handOver();
    void endHandOver();
    void lostHandOver();
    void fit();
    void keepAnchor();

    QString text_;
    std::vector<ShapedLine> lines_;
    QColor color_{Qt::black};
    Align align_ = Align::Left;
    int anchorX_ = 0;  // pixels in the parent: the middle or the right edge
    QPoint fittedAt_;  // where the last fit left the label

    std::deque<Prepared> prepared_;
    QImage shown_;  // the label's area as the screen shows it, while texts are prepared
    std::unique_ptr<TimedPresent> presenter_;
    bool presenterTried_ = false;
    bool handedOver_ = false;  // prepared_ are all with the server
};

}  // namespace platform

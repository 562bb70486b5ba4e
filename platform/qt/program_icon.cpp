/*
 * Makes the program's pictures in code, by two different methods. The program icon is read from a
 * character map and resampled by area for other sizes, while the new-memo picture is computed from
 * its side length by whole-pixel rules. NewMemoEngine stands between QIcon and the second: it
 * turns each request into a side in device pixels, has NewMemoImage draw it and keeps no picture
 * of its own.
 */
#include "platform/qt/program_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// One character per pixel, each naming a colour of the 16-colour palette.
constexpr const char* kPicture[32] = {
    "................................", "................................", "...............rr...............",
    "..............rRRr..............", "..............rRRr..............", "...............rr...............",
    "....kkkkkkkkkkkkkkkkkkkkkkk.....", "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....",
    "....kYYbbbbbbbbbbbbbbbbYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYbbbbbbbbbbbbbbYYYYYkg....",
    "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYbbbbbbbbbbbbbbbbbYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....",
    "....kYYbbbbbbbbbYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....",
    "....kYYrrrrrYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....",
    "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYkkg....", "....kYYYYYYYYYYYYYYYYYYYkykg....",
    "....kYYYYYYYYYYYYYYYYYYkyykg....", "....kYYYYYYYYYYYYYYYYYkyyykg....", "....kkkkkkkkkkkkkkkkkkkkkkkg....",
    ".....ggggggggggggggggggggggg....", "................................", "................................",
    "................................", "................................",
};

// Any character without a case, such as the dot of the map, becomes a fully transparent pixel.
QRgb colourOf(char c) {
    switch (c) {
        case 'k':
            return qRgb(0, 0, 0);
        case 'g':
            return qRgb(128, 128, 128);
        case 'Y':
            return qRgb(255, 255, 0);
        case 'y':
            return qRgb(128, 128, 0);
        case 'b':
            return qRgb(0, 0, 128);
        case 'r':
            return qRgb(128, 0, 0);
        case 'R':
            return qRgb(255, 0, 0);
        default:
            return qRgba(0, 0, 0, 0);
    }
}

}  // namespace

QImage ProgramIconImage() {
    QImage img(kProgramIconSize, kProgramIconSize, QImage::Format_ARGB32);
    for (int y = 0; y < kProgramIconSize; ++y)
        for (int x = 0; x < kProgramIconSize; ++x) img.setPixel(x, y, colourOf(kPicture[y][x]));
    return img;
}

QImage ProgramIconImage(int size) {
    const QImage source = ProgramIconImage();
    constexpr int n = kProgramIconSize;
    if (size == n) return source;
    QImage img(size, size, QImage::Format_ARGB32);
    // In units where a drawn pixel is `size` long and a target pixel `n` long, every overlap is
    // a whole number, so the averages are exact. Colours are averaged weighted by their alpha,
    // so a transparent neighbour does not darken an edge.
    auto overlap = [size](int target, int drawn) {
        // With size 48 and n 32, target pixel 1 spans 32 to 64 and drawn pixel 0 spans 0 to 48, so
        // they share 16; drawn pixel 1, from 48 to 96, gives the other 16. Pixels that don't meet
        // give a negative difference, cut to 0.
        const int lo = std::max(target * n, drawn * size), hi = std::min((target + 1) * n, (drawn + 1) * size);
        return std::max(0, hi - lo);
    };
    for (int ty = 0; ty < size; ++ty) {
        // First and last drawn row under this target row. The 1 taken off keeps out a row that
        // only touches the end: at size 48, row 2 ends at 96, and 95 / 48 gives 1 where 96 / 48
        // would give 2.
        const int y0 = ty * n / size, y1 = std::min(n - 1, ((ty + 1) * n - 1) / size);
        for (int tx = 0; tx < size; ++tx) {
            const int x0 = tx * n / size, x1 = std::min(n - 1, ((tx + 1) * n - 1) / size);
            std::int64_t a = 0, r = 0, g = 0, b = 0;
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx) {
                    const std::int64_t w = std::int64_t(overlap(tx, sx)) * overlap(ty, sy);
                    const QRgb c = source.pixel(sx, sy);
                    const std::int64_t wa = w * qAlpha(c);
                    a += wa;
                    r += wa * qRed(c);
                    g += wa * qGreen(c);
                    b += wa * qBlue(c);
                }
            // The overlaps of one target pixel add up to n in each direction, so its weights add
            // up to n * n, 1024 here. Adding half the divisor rounds to nearest.
            const std::int64_t area = std::int64_t(n) * n;
            const int alpha = int((a + area / 2) / area);
            // Also keeps the divisions below from dividing by zero: a is 0 when everything covered
            // is transparent.
            if (alpha == 0) {
                img.setPixel(tx, ty, qRgba(0, 0, 0, 0));
                continue;
            }
            // The sums carry the alpha as a factor, so they are divided by a, not by the area. A
            // pixel half opaque red (255, 0, 0) and half transparent gets alpha 128 but keeps red
            // at 255.
            img.setPixel(tx, ty, qRgba(int((r + a / 2) / a), int((g + a / 2) / a), int((b + a / 2) / a), alpha));
        }
    }
    return img;
}

QIcon ProgramIcon() {
    QIcon icon;
    // Size 32 is the drawing untouched, 64 doubles each pixel, 16 averages blocks of two by two,
    // and 48 is the one that splits pixels.
    for (int size : {16, kProgramIconSize, 48, 64}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

namespace {

constexpr QRgb kMemoPaper = qRgb(255, 255, 160);
constexpr QRgb kMemoEdge = qRgb(0, 0, 0);
constexpr QRgb kMemoPlus = qRgb(0, 0, 128);

// Draws the new-memo picture anew for every size asked, at the device pixels of the request.
class NewMemoEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The rectangle is in logical pixels, so the side is scaled up here and the ratio set on
        // the image scales it back when drawn. A 20 by 24 rectangle at ratio 1.5 gets a 30 pixel
        // image covering 20 by 20, at the rectangle's top left.
        const int side = std::max(1, int(std::min(rect.width(), rect.height()) * dpr));
        QImage img = NewMemoImage(side);
        img.setDevicePixelRatio(dpr);
        painter->drawImage(rect.topLeft(), img);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // `size` is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        const int side = std::max(1, std::min(size.width(), size.height()));
        QImage img = NewMemoImage(side);
        if (mode == QIcon::Disabled) {
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const QRgb c = img.pixel(x, y);
                    // Squeezes the brightness into 96 to 223, so the disabled picture loses both
                    // its black and its full brightness: the outline becomes 96 and the paper 216.
                    // Alpha is kept, so the margin stays transparent.
                    const int grey = qGray(c) / 2 + 96;
                    img.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(c)));
                }
        }
        QPixmap p = QPixmap::fromImage(img);
        // Only marks the pixmap with its ratio; no pixels are resampled, since the picture was
        // drawn at its device size.
        p.setDevicePixelRatio(scale);
        return p;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QIconEngine* clone() const override { return new NewMemoEngine; }
    QString key() const override { return QStringLiteral("fusenban-new-memo"); }
};

}  // namespace

QImage NewMemoImage(int side) {
    side = std::max(side, 1);
    QImage img(side, side, QImage::Format_ARGB32);
    img.fill(qRgba(0, 0, 0, 0));
    // Whole-pixel sizes that grow with the picture: the outline, the margin and the plus sign's
    // stroke. The stroke has the parity of the side, so the plus sits exactly in the middle.
    const int line = std::max(1, side / 16);
    const int margin = std::max(0, side / 12);
    int stroke = std::max(1, (side + 4) / 8);
    // Side 24 gives a stroke of 3, which would leave 21 pixels to share between two sides; widened
    // to 4 it leaves 10 on each.
    if ((side - stroke) % 2 != 0) ++stroke;
    auto fill = [&img](int x0, int y0, int x1, int y1, QRgb c) {  // inclusive of x0, y0, exclusive of x1, y1
        for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) img.setPixel(x, y, c);
    };
    const int lo = margin, hi = side - margin;
    // The edge colour fills the whole square and the paper is laid over it, leaving a frame `line`
    // pixels wide. At side 32 the square runs from 2 to 30 and the paper from 4 to 28.
    fill(lo, lo, hi, hi, kMemoEdge);
    fill(lo + line, lo + line, hi - line, hi - line, kMemoPaper);
    // The plus: its arms reach a stroke's width short of the outline.
    const int inner = hi - lo - 2 * line;
    // At side 32, inner is 24, so the arms run from 8 to 24 and the bar from 14 to 18. arm1
    // mirrors arm0 about the middle.
    const int arm0 = lo + line + std::max(1, inner / 6), arm1 = side - arm0;
    const int bar0 = (side - stroke) / 2, bar1 = bar0 + stroke;
    // Up to side 4 there is no room between the arms' ends, and the plus is left out.
    if (arm1 > arm0) {
        fill(arm0, bar0, arm1, bar1, kMemoPlus);
        fill(bar0, arm0, bar1, arm1, kMemoPlus);
    }
    return img;
}

// The QIcon takes ownership of the engine and deletes it.
QIcon NewMemoIcon() { return QIcon(new NewMemoEngine); }

}  // namespace platform

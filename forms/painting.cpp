#include "forms/painting.h"

#include <QPainter>
#include <algorithm>

namespace forms {
namespace {

void fillPixel(QPainter& p, int x, int y, int w, int h, const QColor& c) {
    if (w > 0 && h > 0) p.fillRect(QRect(x, y, w, h), c);
}

}  // namespace

std::uint32_t ShadeColor(std::uint32_t backColor, int n) {
    const int delta = n == 1 ? -100 : 100;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c = std::clamp(static_cast<int>((backColor >> shift) & 0xFF) + delta, 0, 255);
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return out;
}

std::uint32_t ShadeColor(const HostWindow& window, int n) { return ShadeColor(window.backColor(), n); }

void DrawBorder(QPainter& painter, const HostWindow& window, std::uint32_t a, std::uint32_t b) {
    // Lines leave out their last pixel, as the window's line drawing always did.
    const int w = window.QWidget::width(), h = window.QWidget::height();
    const QColor ca = toQColor(a), cb = toQColor(b);
    fillPixel(painter, 0, h - 1, w, 1, ca);  // bottom, over W
    fillPixel(painter, w - 1, 0, 1, h, ca);  // right, over H
    fillPixel(painter, 0, 0, w - 1, 1, cb);  // top, over W - 1
    fillPixel(painter, 0, 0, 1, h - 1, cb);  // left, over H - 1
}

void DrawBevel(QPainter& painter, const QWidget& window, int bevel, int middle) {
    bevel = std::max(0, bevel);
    middle = std::max(0, middle);
    const QColor light(255, 255, 255), dark(128, 128, 128), mid(192, 192, 192);
    const int n = 2 * bevel + middle;
    const int w = window.QWidget::width(), h = window.QWidget::height();
    const int x0 = n, y0 = n, x1 = w - n - 1, y1 = h - n - 1;
    for (int i = 1; i <= n; ++i) {
        QColor a, b;
        if (i <= bevel) {
            a = dark;
            b = light;
        } else if (i <= bevel + middle) {
            a = b = mid;
        } else {
            a = light;
            b = dark;
        }
        const int left = x0 - i, right = x1 + i, top = y0 - i, bottom = y1 + i;
        if (right < left || bottom < top) continue;  // a window too small for this ring
        // Top edge right to left and left edge downwards in A, each without its last pixel;
        // bottom edge to the right and right edge upwards in B, the right edge ending on the
        // pixel above the top edge, so it covers the top right corner.
        fillPixel(painter, left + 1, top, right - left, 1, a);
        fillPixel(painter, left, top, 1, bottom - top, a);
        fillPixel(painter, left, bottom, right - left, 1, b);
        fillPixel(painter, right, top, 1, bottom - top + 1, b);
    }
}

}  // namespace forms

#include "memowindow/window_ops.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/settings_keys.h"

namespace memowindow {

namespace {

int toTwips(double v) {
    if (!(v == v)) return 0;  // NaN from damaged input never reaches a window
    return static_cast<int>(
        std::clamp(std::llround(v), static_cast<long long>(INT32_MIN), static_cast<long long>(INT32_MAX)));
}

std::int64_t overlapArea(const core::TwipRect& a, const core::TwipRect& b) {
    const std::int64_t w = std::min<std::int64_t>(std::int64_t{a.left} + a.width, std::int64_t{b.left} + b.width) -
                           std::max<std::int64_t>(a.left, b.left);
    const std::int64_t h = std::min<std::int64_t>(std::int64_t{a.top} + a.height, std::int64_t{b.top} + b.height) -
                           std::max<std::int64_t>(a.top, b.top);
    return (w > 0 && h > 0) ? w * h : 0;
}

// Squared gap between two rectangles (0 when they touch or overlap), in a floating type so that
// far-off damaged positions cannot overflow.
double gapSquared(const core::TwipRect& a, const core::TwipRect& b) {
    auto gap = [](std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2) {
        if (hi1 < lo2) return static_cast<double>(lo2 - hi1);
        if (hi2 < lo1) return static_cast<double>(lo1 - hi2);
        return 0.0;
    };
    const double dx = gap(a.left, std::int64_t{a.left} + a.width, b.left, std::int64_t{b.left} + b.width);
    const double dy = gap(a.top, std::int64_t{a.top} + a.height, b.top, std::int64_t{b.top} + b.height);
    return dx * dx + dy * dy;
}

// The screen the window lies mostly on; on none, the nearest one (the first of equals, so the
// primary screen wins a tie).
core::TwipRect screenOf(const core::TwipRect& window, const std::vector<core::TwipRect>& screens) {
    std::size_t best = 0;
    std::int64_t bestArea = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const std::int64_t a = overlapArea(window, screens[i]);
        if (a > bestArea) {
            bestArea = a;
            best = i;
        }
    }
    if (bestArea == 0) {
        double bestGap = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < screens.size(); ++i) {
            const double g = gapSquared(window, screens[i]);
            if (g < bestGap) {
                bestGap = g;
                best = i;
            }
        }
    }
    return screens[best];
}

// Left or top edge first: before the screen's start goes to the start, otherwise beyond the
// end less the size goes there.
std::int64_t keepAxis(std::int64_t pos, std::int64_t size, std::int64_t screenStart, std::int64_t screenSize) {
    if (pos < screenStart) return screenStart;
    if (pos > screenStart + screenSize - size) return screenStart + screenSize - size;
    return pos;
}

void fillPixel(QPainter& p, int x, int y, int w, int h, const QColor& c) {
    if (w > 0 && h > 0) p.fillRect(QRect(x, y, w, h), c);
}

}  // namespace

void DragWindow(core::Program& program, DragState& drag, platform::HostWindow& window, DragPhase phase, float x,
                float y) {
    switch (phase) {
        case DragPhase::Press:
            window.setCursor(Qt::SizeAllCursor);
            drag.dragging = -1;
            drag.pressX = x;
            drag.pressY = y;
            drag.startLeft = static_cast<float>(window.leftTwips());
            drag.startTop = static_cast<float>(window.topTwips());
            break;
        case DragPhase::Move:
            if (!drag.dragging) return;
            window.moveTwips(toTwips(double(window.leftTwips()) + x - drag.pressX),
                             toTwips(double(window.topTwips()) + y - drag.pressY));
            break;
        case DragPhase::Release:
            if (!drag.dragging) return;
            window.unsetCursor();
            if (static_cast<float>(window.leftTwips()) != drag.startLeft ||
                static_cast<float>(window.topTwips()) != drag.startTop)
                program.shared.dataChanged = 1;
            drag.dragging = 0;
            KeepOnScreen(window);
            break;
        default:
            break;
    }
}

void KeepOnScreen(platform::HostWindow& window) {
    std::vector<core::TwipRect> screens = window.metrics().screens();
    if (screens.empty()) screens.push_back(window.metrics().primary());
    const core::TwipRect w = window.rectTwips();
    const core::TwipRect s = screenOf(w, screens);
    const std::int64_t left = keepAxis(w.left, w.width, s.left, s.width);
    const std::int64_t top = keepAxis(w.top, w.height, s.top, s.height);
    if (left != w.left || top != w.top) window.moveTwips(static_cast<int>(left), static_cast<int>(top));
}

std::uint32_t ShadeColor(std::uint32_t backColor, int n) {
    const int delta = n == 1 ? -100 : 100;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c = std::clamp(static_cast<int>((backColor >> shift) & 0xFF) + delta, 0, 255);
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return out;
}

std::uint32_t ShadeColor(const platform::HostWindow& window, int n) { return ShadeColor(window.backColor(), n); }

void DrawBorder(QPainter& painter, const platform::HostWindow& window, std::uint32_t a, std::uint32_t b) {
    // Lines leave out their last pixel, as the window's line drawing always did.
    const int w = window.QWidget::width(), h = window.QWidget::height();
    const QColor ca = platform::toQColor(a), cb = platform::toQColor(b);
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
}  // namespace memowindow

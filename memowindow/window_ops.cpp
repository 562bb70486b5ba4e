/*
 * Carries a window through a drag and pulls windows back onto a screen, working in twips
 * throughout. DragWindow keeps the press point and starting position in the shared DragState, so
 * Move and Release act only after a Press has marked a drag as running. A release ends in
 * KeepOnScreen, which chooses one screen by largest overlap, or by smallest gap when there is no
 * overlap, and then corrects each axis separately. Edges are summed in 64 bits, since a position
 * plus a size can exceed the int range.
 */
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
    // The clamp comes before the narrowing, so 3,000,000,000 becomes 2,147,483,647 instead of
    // wrapping to a negative position.
    return static_cast<int>(
        std::clamp(std::llround(v), static_cast<long long>(INT32_MIN), static_cast<long long>(INT32_MAX)));
}

std::int64_t overlapArea(const core::TwipRect& a, const core::TwipRect& b) {
    const std::int64_t w = std::min<std::int64_t>(std::int64_t{a.left} + a.width, std::int64_t{b.left} + b.width) -
                           std::max<std::int64_t>(a.left, b.left);
    const std::int64_t h = std::min<std::int64_t>(std::int64_t{a.top} + a.height, std::int64_t{b.top} + b.height) -
                           std::max<std::int64_t>(a.top, b.top);
    // Both extents are tested because rectangles apart on both axes give two negative values,
    // whose product would look like a real overlap.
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
    // The list must not be empty, as an element is returned in every case; KeepOnScreen sees to
    // that.
    std::size_t best = 0;
    std::int64_t bestArea = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const std::int64_t a = overlapArea(window, screens[i]);
        if (a > bestArea) {
            bestArea = a;
            best = i;
        }
    }
    // A window of zero width or height also arrives here; inside a screen its gap is 0, so that
    // screen is still found.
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
    // With a screen from 0 to 1000 and a size of 300, position 900 becomes 700.
    if (pos > screenStart + screenSize - size) return screenStart + screenSize - size;
    return pos;
}

}  // namespace

void DragWindow(core::Program& program, DragState& drag, forms::HostWindow& window, DragPhase phase, float x, float y) {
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
            // The pointer is measured from the moving element, so the press point stays fixed:
            // left 1000, pressed at 200 and now at 260, gives 1060.
            window.moveTwips(toTwips(double(window.leftTwips()) + x - drag.pressX),
                             toTwips(double(window.topTwips()) + y - drag.pressY));
            break;
        case DragPhase::Release:
            if (!drag.dragging) return;
            window.unsetCursor();
            // Both sides are cast to float as at the press, so an unmoved window compares equal
            // even where the cast rounds. The test precedes KeepOnScreen, whose correction
            // therefore doesn't count as a change here.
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

void KeepOnScreen(forms::HostWindow& window) {
    std::vector<core::TwipRect> screens = window.metrics().screens();
    if (screens.empty()) screens.push_back(window.metrics().primary());
    const core::TwipRect w = window.rectTwips();
    const core::TwipRect s = screenOf(w, screens);
    const std::int64_t left = keepAxis(w.left, w.width, s.left, s.width);
    const std::int64_t top = keepAxis(w.top, w.height, s.top, s.height);
    if (left != w.left || top != w.top) window.moveTwips(static_cast<int>(left), static_cast<int>(top));
}

}  // namespace memowindow

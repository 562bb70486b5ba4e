/*
 * Picks the screen a window belongs to from those the platform reports.
 */
#include "core/screen_metrics.h"

#include <algorithm>

namespace core {

TwipRect ScreenMetrics::primary() const {
    auto all = screens();
    // Without any screen, 640 x 480 pixels stand in: 9600 x 7200 twips at 15 per pixel.
    if (all.empty()) return TwipRect{0, 0, 640 * twipsPerPixelX(), 480 * twipsPerPixelY()};
    return all.front();
}

TwipRect ScreenMetrics::holding(const TwipRect& window) const {
    TwipRect best = primary();
    long long bestArea = 0;
    for (const TwipRect& s : screens()) {
        const long long dx = std::min<long long>(window.right(), s.right()) - std::max(window.left, s.left);
        const long long dy = std::min<long long>(window.bottom(), s.bottom()) - std::max(window.top, s.top);
        // Both must be positive, as two negative overlaps would multiply to a positive area. On a
        // tie the earlier screen stays.
        if (dx > 0 && dy > 0 && dx * dy > bestArea) {
            bestArea = dx * dy;
            best = s;
        }
    }
    return best;
}

}  // namespace core

#include "core/screen_metrics.h"

namespace core {

TwipRect ScreenMetrics::primary() const {
    auto all = screens();
    if (all.empty()) return TwipRect{0, 0, 640 * twipsPerPixelX(), 480 * twipsPerPixelY()};
    return all.front();
}

}  // namespace core

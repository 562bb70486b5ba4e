// The real screens, as Qt reports them.
#pragma once

#include <vector>

#include "core/screen_metrics.h"

namespace platform {

// Twips per pixel = 1440 / logical DPI of the primary screen (15 at 96 DPI); each screen's whole
// area in twips, the primary screen first. Panels and task bars count as screen: a memo the user
// put over a panel stays there, and its stored position is not changed behind the user's back.
// Needs a QGuiApplication; without any screen it reports one 640 by 480 pixel screen.
class QtScreenMetrics final : public core::ScreenMetrics {
public:
    int twipsPerPixelX() const override;
    int twipsPerPixelY() const override;
    std::vector<core::TwipRect> screens() const override;
};

// 1440 / dpi rounded, at least 1.
int twipsPerPixelForDpi(double dpi);

}  // namespace platform

/*
 * Converts Qt's screen geometry to twips. The primary screen's scale is applied to every screen,
 * and Qt is asked anew at each call, so nothing here goes stale when screens change.
 */
#include "platform/qt/qt_screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

int twipsPerPixelForDpi(double dpi) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(dpi > 0)) return 15;
    // 120 DPI gives 12; above 2880 DPI rounding would reach 0, which the lower bound prevents.
    return std::max(1, static_cast<int>(std::lround(1440.0 / dpi)));
}

int QtScreenMetrics::twipsPerPixelX() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return twipsPerPixelForDpi(s ? s->logicalDotsPerInchX() : 96.0);
}

int QtScreenMetrics::twipsPerPixelY() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return twipsPerPixelForDpi(s ? s->logicalDotsPerInchY() : 96.0);
}

std::vector<core::TwipRect> QtScreenMetrics::screens() const {
    const int tx = twipsPerPixelX(), ty = twipsPerPixelY();
    auto toTwips = [&](const QRect& r) {
        return core::TwipRect{r.x() * tx, r.y() * ty, r.width() * tx, r.height() * ty};
    };
    std::vector<core::TwipRect> out;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) out.push_back(toTwips(primary->geometry()));
    for (const QScreen* s : QGuiApplication::screens())
        if (s != primary) out.push_back(toTwips(s->geometry()));
    if (out.empty()) out.push_back(core::TwipRect{0, 0, 640 * tx, 480 * ty});
    return out;
}

}  // namespace platform

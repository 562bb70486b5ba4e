// Screens in twips (1/1440 inch). The window system's side reads the real screens; tests describe
// their own.
#pragma once

#include <vector>

namespace core {

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    // Twips per screen pixel, horizontally and vertically (15 at 96 DPI).
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
    // Every screen's area in twips of the shared desktop; the primary one first.
    virtual std::vector<TwipRect> screens() const = 0;
    TwipRect primary() const;
    // The screen that holds the largest part of `window`; the primary one when it is on none.
    TwipRect holding(const TwipRect& window) const;
};

}  // namespace core

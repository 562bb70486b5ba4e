// Screens in twips (1/1440 inch). The Qt side reads the real screens; tests describe their own.
#pragma once

#include <utility>
#include <vector>

namespace platform {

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
    int screenWidth() const { return primary().width; }
    int screenHeight() const { return primary().height; }
};

class FixedScreenMetrics final : public ScreenMetrics {
public:
    explicit FixedScreenMetrics(std::vector<TwipRect> screens, int tppX = 15, int tppY = 15)
        : screens_(std::move(screens)), tppX_(tppX), tppY_(tppY) {}
    int twipsPerPixelX() const override { return tppX_; }
    int twipsPerPixelY() const override { return tppY_; }
    std::vector<TwipRect> screens() const override { return screens_; }
    void setScreens(std::vector<TwipRect> s) { screens_ = std::move(s); }

private:
    std::vector<TwipRect> screens_;
    int tppX_, tppY_;
};

}  // namespace platform

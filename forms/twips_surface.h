// Twips and pixels, and the one thing every window that holds controls shares: placing a child in
// twips of the window through the screen's twips per pixel. The borderless windows (HostWindow)
// and the dialogs (DialogWindow) are both surfaces, so one control table builds either.
#pragma once

#include <QWidget>
#include <cstdint>

#include "core/screen_metrics.h"

class QPushButton;

namespace forms {

// Twips and pixels. Pixels are rounded to the nearest and kept within what a window system can
// place, so that a damaged position cannot overflow anything.
int twipsToPixels(std::int64_t twips, int twipsPerPixel);
std::int64_t pixelsToTwips(int pixels, int twipsPerPixel);
// A pixel count that can hold a size (never negative).
int twipsToPixelSize(std::int64_t twips, int twipsPerPixel);
// Twips as an int, saturated.
int toIntTwips(std::int64_t v);

// The part a push button plays in a dialog: Enter presses the default button, Esc the cancel one.
enum class ButtonRole { None, Default, Cancel };

class TwipsSurface {
public:
    explicit TwipsSurface(core::ScreenMetrics& metrics) : metrics_(metrics) {}
    virtual ~TwipsSurface() = default;
    TwipsSurface(const TwipsSurface&) = delete;
    TwipsSurface& operator=(const TwipsSurface&) = delete;

    core::ScreenMetrics& metrics() const { return metrics_; }
    int twipsPerPixelX() const { return metrics_.twipsPerPixelX(); }
    int twipsPerPixelY() const { return metrics_.twipsPerPixelY(); }

    // The widget that holds the controls (the window itself).
    virtual QWidget& surface() = 0;
    // Gives a button its part. Only a dialog has default and cancel buttons: elsewhere asking for
    // one is a programming error (std::logic_error).
    virtual void setButtonRole(QPushButton& button, ButtonRole role);

    // A child's place in twips of its parent, and placing it.
    core::TwipRect childRectTwips(const QWidget& child) const;
    void setChildRectTwips(QWidget& child, const core::TwipRect& r) const;
    void moveChildTwips(QWidget& child, int left, int top) const;

private:
    core::ScreenMetrics& metrics_;
};

}  // namespace forms

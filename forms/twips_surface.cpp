/*
 * Converts between twips and pixels and places child widgets with the results. On the way to
 * pixels a value is divided, rounded and then clamped; on the way back it is multiplied in 64 bits
 * and saturated to int. The scale is read anew at each call, separately for each axis. A place
 * read back is a whole number of pixels: at 15 twips per pixel, 100 twips becomes pixel 7 and
 * reads back as 105.
 */
#include "forms/twips_surface.h"

#include <QPushButton>
#include <algorithm>
#include <climits>
#include <stdexcept>

namespace forms {

namespace {

// An X11 window position is 16 bits wide; stay well inside so no coordinate wraps around.
constexpr int kMaxPixel = 30000;

int clampPixel(std::int64_t px, int low) { return static_cast<int>(std::clamp<std::int64_t>(px, low, kMaxPixel)); }

// Floor division that rounds to the nearest pixel for negative values too.
std::int64_t roundDiv(std::int64_t num, std::int64_t den) {
    std::int64_t shifted = num + den / 2;
    std::int64_t q = shifted / den;
    // Integer division cuts toward zero, so a negative quotient with a remainder is one too high.
    // For -8 over 15, shifted is -1 and q is 0; the step down gives -1, the nearest pixel to
    // -0.53.
    if (shifted % den != 0 && shifted < 0) --q;
    return q;
}

// A scale of zero or less becomes 15, which also keeps roundDiv from dividing by zero.
int validTpp(int twipsPerPixel) { return twipsPerPixel <= 0 ? 15 : twipsPerPixel; }

}  // namespace

int twipsToPixels(std::int64_t twips, int twipsPerPixel) {
    return clampPixel(roundDiv(twips, validTpp(twipsPerPixel)), -kMaxPixel);
}

int twipsToPixelSize(std::int64_t twips, int twipsPerPixel) {
    return clampPixel(roundDiv(std::max<std::int64_t>(twips, 0), validTpp(twipsPerPixel)), 0);
}

std::int64_t pixelsToTwips(int pixels, int twipsPerPixel) {
    return static_cast<std::int64_t>(pixels) * validTpp(twipsPerPixel);
}

int toIntTwips(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

void TwipsSurface::setButtonRole(QPushButton& button, ButtonRole role) {
    if (role == ButtonRole::None) return;
    throw std::logic_error("button " + button.objectName().toStdString() + " has a dialog role outside a dialog");
}

core::TwipRect TwipsSurface::childRectTwips(const QWidget& child) const {
    const QRect g = child.geometry();
    return core::TwipRect{toIntTwips(pixelsToTwips(g.x(), twipsPerPixelX())),
                          toIntTwips(pixelsToTwips(g.y(), twipsPerPixelY())),
                          toIntTwips(pixelsToTwips(g.width(), twipsPerPixelX())),
                          toIntTwips(pixelsToTwips(g.height(), twipsPerPixelY()))};
}

// A negative width or height becomes 0, while a negative left or top stays, so a child may lie
// partly outside.
void TwipsSurface::setChildRectTwips(QWidget& child, const core::TwipRect& r) const {
    child.setGeometry(twipsToPixels(r.left, twipsPerPixelX()), twipsToPixels(r.top, twipsPerPixelY()),
                      std::max(0, twipsToPixels(r.width, twipsPerPixelX())),
                      std::max(0, twipsToPixels(r.height, twipsPerPixelY())));
}

void TwipsSurface::moveChildTwips(QWidget& child, int left, int top) const {
    child.move(twipsToPixels(left, twipsPerPixelX()), twipsToPixels(top, twipsPerPixelY()));
}

}  // namespace forms

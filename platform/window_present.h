// Pixels put straight into a window's backing store and onto the screen, past the widgets' repaint.
// A widget's repaint runs the whole paint machinery (the repaint manager, a painter for the window
// and one for each widget, the text drawing) and touches so much code that, on a program woken once
// a second, it costs more than everything else of the wake-up. A picture made ahead, while the
// program was awake anyway, is copied instead; it must be exactly what the widgets would paint
// there, so it is made with the same painting (PictureUnder, then the widget's own drawing), and
// it goes only where the screen still shows what it was made to follow.
#pragma once

#include <QImage>
#include <QPoint>
#include <optional>

class QWidget;

namespace platform {

// The widget's window is on the screen, unscaled, with a backing store that can be drawn into.
bool CanPresent(const QWidget& widget);

// What `widget`'s window paints under it (the window alone, no child), as a picture of the
// widget's size in the pixel format of the window's backing store. Nothing when the window cannot
// be drawn into directly: not shown, scaled, or painted by other means than an image.
std::optional<QImage> PictureUnder(QWidget& widget);

// Where the part of `widget` that `pixels` are to cover, at `at` (in the widget), shows in the
// window's backing store what it shows in `shown` (a picture of the whole widget), copies the
// pixels over it, in `shown` too, and flushes them to the screen. False, `shown` left as it was,
// where the backing store shows anything else there (the window was painted otherwise since) or
// cannot take the pixels as they are; that part of the widget must then be repainted the ordinary
// way.
bool ReplaceShown(QWidget& widget, QImage& shown, const QImage& pixels, QPoint at);

}  // namespace platform

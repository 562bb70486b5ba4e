#include "platform/window_present.h"

#include <QBackingStore>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cstring>

namespace platform {

namespace {

// The window is on the screen, unscaled, with a backing store.
bool drawable(const QWidget& widget) {
    const QWidget* window = widget.window();
    const QWindow* handle = window->windowHandle();
    return widget.isVisible() && handle && handle->isExposed() && window->backingStore() &&
           widget.devicePixelRatio() == 1.0;
}

// The backing store's pixels, where they are an image of whole 32-bit pixels.
QImage* backingImage(QBackingStore& store) {
    QPaintDevice* device = store.paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->devicePixelRatio() != 1.0 || image->depth() != 32) return nullptr;
    return image;
}

QRect inWindow(QWidget& widget, const QRect& part) {
    return QRect(widget.mapTo(widget.window(), part.topLeft()), part.size());
}

}  // namespace

bool CanPresent(const QWidget& widget) { return drawable(widget) && backingImage(*widget.window()->backingStore()); }

std::optional<QImage> PictureUnder(QWidget& widget) {
    if (!drawable(widget)) return std::nullopt;
    QWidget* window = widget.window();
    const QImage* store = backingImage(*window->backingStore());
    if (!store) return std::nullopt;
    QImage picture(widget.size(), store->format());
    picture.fill(0);
    // As the repaint paints the window under the widget: its background and its own drawing.
    window->render(&picture, QPoint(), QRegion(inWindow(widget, widget.rect())), QWidget::DrawWindowBackground);
    return picture;
}

bool ReplaceShown(QWidget& widget, QImage& shown, const QImage& pixels, QPoint at) {
    const QRect part(at, pixels.size());
    if (!drawable(widget) || pixels.isNull() || shown.size() != widget.size() || shown.format() != pixels.format() ||
        !widget.rect().contains(part))
        return false;
    QWidget* window = widget.window();
    QBackingStore* store = window->backingStore();
    const QRect target = inWindow(widget, part);
    const auto fits = [&](const QImage* image) {
        return image && image->format() == pixels.format() && image->rect().contains(target);
    };
    const auto bytes = static_cast<std::size_t>(part.width()) * 4;
    const auto in = [](const QImage& image, const QRect& r, int y) {
        return image.constScanLine(r.y() + y) + static_cast<std::size_t>(r.x()) * 4;
    };

    // What is replaced must be what was drawn: a window painted otherwise since shows there (its
    // background shows between the strokes). Read before painting begins, which clears a backing
    // store with an alpha channel.
    const QImage* before = backingImage(*store);
    if (!fits(before)) return false;
    for (int y = 0; y < part.height(); ++y)
        if (std::memcmp(in(*before, target, y), in(shown, part, y), bytes) != 0) return false;

    const QRegion region(target);
    store->beginPaint(region);
    QImage* image = backingImage(*store);  // beginPaint may hand out another buffer
    const bool drawn = fits(image);
    if (drawn) {
        for (int y = 0; y < part.height(); ++y) {
            std::memcpy(image->scanLine(target.y() + y) + static_cast<std::size_t>(target.x()) * 4,
                        pixels.constScanLine(y), bytes);
            std::memcpy(shown.scanLine(part.y() + y) + static_cast<std::size_t>(part.x()) * 4, pixels.constScanLine(y),
                        bytes);
        }
    }
    store->endPaint();
    if (drawn) store->flush(region, window->windowHandle());
    return drawn;
}

}  // namespace platform

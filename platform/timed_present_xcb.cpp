// The timed pictures on an X server with the Present extension.
#include <xcb/present.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/clock_reading.h"
#include "platform/timed_present.h"

namespace platform {
namespace {

// Beyond what the frame clock is unsure of: the two clocks read one after the other.
constexpr std::int64_t kMarginUs = 500;

// The server counts frames on our monotonic clock: a sample it answers is from the last frame
// or two, never from the future.
bool sameClock(std::int64_t sampleUs) {
    const std::int64_t ageUs = ClockNanoseconds(CLOCK_MONOTONIC) / 1000 - sampleUs;
    return ageUs >= -1'000 && ageUs < 1'000'000;
}

class XcbTimedPresent final : public TimedPresent {
public:
    XcbTimedPresent(QWidget& widget, xcb_connection_t* c, xcb_window_t parent, std::uint8_t depth,
                    xcb_visualid_t visual, std::uint8_t presentOpcode, std::int64_t baselineUs)
        : widget_(widget),
          c_(c),
          parent_(parent),
          depth_(depth),
          visual_(visual),
          presentOpcode_(presentOpcode),
          baselineUs_(baselineUs) {
        events_ = xcb_generate_id(c_);
        xcb_present_select_input(c_, events_, parent_, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
        // Told when the window goes (the toolkit makes a new one for some changes of its flags).
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, parent_, XCB_CW_EVENT_MASK, &mask);
        gc_ = xcb_generate_id(c_);
        xcb_create_gc(c_, gc_, parent_, 0, nullptr);
        xcb_flush(c_);
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
        if (QWindow* handle = widget_.window()->windowHandle())
            screenWatch_ = QObject::connect(handle, &QWindow::screenChanged, notifier_.get(), [this] {
                forgetRate();  // another screen counts its own frames
                lose();
            });
    }

    ~XcbTimedPresent() override {
        QObject::disconnect(screenWatch_);
        notifier_.reset();
        if (!xcb_connection_has_error(c_)) {
            if (child_) xcb_destroy_window(c_, child_);
            if (parentAlive_) {
                const std::uint32_t none = 0;
                xcb_change_window_attributes(c_, parent_, XCB_CW_EVENT_MASK, &none);
                xcb_present_select_input(c_, events_, parent_, 0);
            }
            xcb_free_gc(c_, gc_);
            xcb_flush(c_);
        }
        xcb_disconnect(c_);
    }

    void sample() override {
        if (!usable() || sampling_) return;
        // One sample at the start, then one a baseline after the last: the first two give the
        // rate, each later one lengthens the baseline and checks that the rate still holds.
        const std::int64_t nowUs = ClockNanoseconds(CLOCK_MONOTONIC) / 1000;
        if (askedUs_ && nowUs - *askedUs_ < baselineUs_) return;
        askedUs_ = nowUs;
        // The next frame: its sample is when the frame began, not when it was asked for.
        xcb_present_notify_msc(c_, parent_, ++serial_, 0, 1, 0);
        xcb_flush(c_);
        sampling_ = true;
    }

    bool ready() const override { return usable() && clock_.has_value(); }

    bool show(const QImage& now, const std::vector<Frame>& frames) override {
        if (!ready() || widget_.window()->winId() != parent_) return false;
        const QRect area(widget_.mapTo(widget_.window(), QPoint(0, 0)), widget_.size());
        if (area.isEmpty() || now.size() != widget_.size() || !fits(now, QPoint(0, 0))) return false;
        for (const Frame& f : frames)
            if (!fits(f.picture, f.at)) return false;

        if (child_ && area != area_) withdraw();
        area_ = area;
        if (!child_) {
            child_ = xcb_generate_id(c_);
            // No background: what lies there stays until the picture is put, and an uncovered part
            // waits for it; only the exposure is asked for, so pointer events go on to the window.
            const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
            xcb_create_window(c_, depth_, child_, parent_, static_cast<std::int16_t>(area.x()),
                              static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                              static_cast<std::uint16_t>(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual_,
                              XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
            xcb_map_window(c_, child_);
        }
        now_ = now;
        frames_ = frames;
        put(child_, now_, QPoint(0, 0));

        // Monotonic microseconds of a wall-clock moment, as the two clocks stand now.
        const std::int64_t realMinusMonoNs = RealtimeMinusMonotonicNs();
        for (const Frame& f : frames_) {
            const std::int64_t atUs = (f.realtimeNs - realMinusMonoNs) / 1000 + kMarginUs;
            const xcb_pixmap_t pixmap = xcb_generate_id(c_);
            xcb_create_pixmap(c_, depth_, pixmap, child_, static_cast<std::uint16_t>(f.picture.width()),
                              static_cast<std::uint16_t>(f.picture.height()));
            put(pixmap, f.picture, QPoint(0, 0));
            // The server keeps the pixmap until it has shown it.
            xcb_present_pixmap(c_, child_, pixmap, ++serial_, 0, 0, static_cast<std::int16_t>(f.at.x()),
                               static_cast<std::int16_t>(f.at.y()), 0, 0, 0, XCB_PRESENT_OPTION_COPY,
                               FirstFrameAtOrAfter(*clock_, atUs), 0, 0, 0, nullptr);
            xcb_free_pixmap(c_, pixmap);
        }
        xcb_flush(c_);
        return !xcb_connection_has_error(c_);
    }

    void withdraw() override {
        frames_.clear();
        now_ = QImage();
        if (!child_) return;
        if (!xcb_connection_has_error(c_)) {
            xcb_destroy_window(c_, child_);
            xcb_flush(c_);
        }
        child_ = 0;
    }

    bool showing() const override { return child_ != 0; }

    bool broken() const override {
        return !parentAlive_ || xcb_connection_has_error(c_) || widget_.window()->internalWinId() != parent_;
    }

    std::optional<FrameClock> frameClock() const override { return clock_; }

private:
    bool usable() const { return usable_ && parentAlive_ && !xcb_connection_has_error(c_); }

    bool fits(const QImage& picture, QPoint at) const {
        const bool format =
            picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
        const std::uint64_t bytes = static_cast<std::uint64_t>(picture.width()) * picture.height() * 4;
        return format && !picture.isNull() && widget_.rect().contains(QRect(at, picture.size())) &&
               bytes + 64 <= static_cast<std::uint64_t>(xcb_get_maximum_request_length(c_)) * 4;
    }

    void put(xcb_drawable_t target, const QImage& picture, QPoint at) {
        // Rows of 32-bit pixels, blue first: the layout of the server's 24-bit TrueColor pixmaps.
        const QImage rows = picture.bytesPerLine() == picture.width() * 4 ? picture : picture.copy();
        xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, target, gc_, static_cast<std::uint16_t>(rows.width()),
                      static_cast<std::uint16_t>(rows.height()), static_cast<std::int16_t>(at.x()),
                      static_cast<std::int16_t>(at.y()), 0, depth_, static_cast<std::uint32_t>(rows.sizeInBytes()),
                      rows.constBits());
    }

    // The whole widget as it shows at `ns`: the picture put at the start with every frame due by
    // then drawn over it.
    QImage pictureAt(std::int64_t ns) const {
        QImage picture = now_;
        for (const Frame& f : frames_) {
            if (f.realtimeNs > ns) break;
            for (int y = 0; y < f.picture.height(); ++y)
                std::memcpy(picture.scanLine(f.at.y() + y) + static_cast<std::size_t>(f.at.x()) * 4,
                            f.picture.constScanLine(y), static_cast<std::size_t>(f.picture.width()) * 4);
        }
        return picture;
    }

    // Part of the window uncovered: the picture of now goes back. A frame due about now may be shown
    // by the server just before or just after it, and a frame holds only what changes from the
    // frame before: so near a frame's moment the picture goes again once that moment is past.
    void restore() {
        if (!child_) return;
        const std::int64_t now = ClockNanoseconds(CLOCK_REALTIME);
        put(child_, pictureAt(now), QPoint(0, 0));
        xcb_flush(c_);
        constexpr std::int64_t kNearNs = 100'000'000;
        for (const Frame& f : frames_) {
            if (f.realtimeNs > now + kNearNs) break;
            if (f.realtimeNs + kNearNs > now) {
                QTimer::singleShot(200, notifier_.get(), [this] { restoreOnce(); });
                break;
            }
        }
    }
    void restoreOnce() {
        if (!child_) return;
        put(child_, pictureAt(ClockNanoseconds(CLOCK_REALTIME)), QPoint(0, 0));
        xcb_flush(c_);
    }

    void forgetRate() {
        first_.reset();
        clock_.reset();
    }

    void took(const FrameSample& s) {
        sampling_ = false;
        if (!sameClock(s.atUs)) {
            usable_ = false;  // a display elsewhere, or a clock we cannot compare with
            lose();
            return;
        }
        if (clock_ && !SampleAgrees(*clock_, s)) forgetRate();
        if (!first_) {
            first_ = s;
            return;
        }
        // The first sample stays: the longer the baseline, the surer the rate.
        if (auto fc = FrameClockOf(*first_, s, baselineUs_)) clock_ = fc;
    }

    // The pictures cannot go on: the widget must paint itself again.
    void lose() {
        if (!child_) return;
        withdraw();
        lost();
    }

    void readEvents() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            const std::uint8_t type = e->response_type & 0x7f;
            if (type == XCB_GE_GENERIC) {
                const auto* ge = reinterpret_cast<const xcb_present_complete_notify_event_t*>(e);
                if (ge->extension == presentOpcode_ && ge->event_type == XCB_PRESENT_COMPLETE_NOTIFY &&
                    ge->kind == XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC && ge->window == parent_)
                    took({ge->msc, static_cast<std::int64_t>(ge->ust)});
            } else if (type == XCB_EXPOSE) {
                const auto* ex = reinterpret_cast<const xcb_expose_event_t*>(e);
                if (child_ && ex->window == child_ && ex->count == 0) restore();
            } else if (type == XCB_DESTROY_NOTIFY) {
                if (reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window == parent_) {
                    parentAlive_ = false;
                    const bool wasShowing = child_ != 0;
                    child_ = 0;  // gone with it
                    frames_.clear();
                    if (wasShowing) lost();
                }
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c_)) {
            notifier_->setEnabled(false);
            frames_.clear();
            if (child_) {
                child_ = 0;
                lost();
            }
        }
    }

    QWidget& widget_;
    xcb_connection_t* c_;
    xcb_window_t parent_;
    std::uint8_t depth_;
    xcb_visualid_t visual_;
    std::uint8_t presentOpcode_;
    std::int64_t baselineUs_;
    std::uint32_t events_ = 0;
    xcb_gcontext_t gc_ = 0;
    xcb_window_t child_ = 0;
    QRect area_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QMetaObject::Connection screenWatch_;
    std::uint32_t serial_ = 0;
    bool sampling_ = false;
    std::optional<std::int64_t> askedUs_;  // when the last sample was asked for
    bool usable_ = true;
    bool parentAlive_ = true;
    std::optional<FrameSample> first_;
    std::optional<FrameClock> clock_;
    QImage now_;
    std::vector<Frame> frames_;
};

// The window's pixels are 32-bit TrueColor with 8 bits of red, green and blue, in the order of
// this machine's QImage::Format_RGB32.
bool plainTrueColor(xcb_connection_t* c, xcb_window_t window, std::uint8_t& depth, xcb_visualid_t& visual) {
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    bool ok = geometry && attributes && geometry->depth == 24;
    if (ok) {
        depth = geometry->depth;
        visual = attributes->visual;
        const xcb_setup_t* setup = xcb_get_setup(c);
        ok = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
        bool format = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
            if (f.data->depth == 24) format = f.data->bits_per_pixel == 32;
        bool trueColor = false;
        for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
            for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
                for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                    if (v.data->visual_id == visual)
                        trueColor = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000 &&
                                    v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
        ok = ok && format && trueColor;
    }
    std::free(geometry);
    std::free(attributes);
    return ok;
}

}  // namespace

std::unique_ptr<TimedPresent> TimedPresent::create(QWidget& widget, std::int64_t baselineUs) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    QWidget* window = widget.window();
    if (!window->windowHandle()) return nullptr;
    const auto parent = static_cast<xcb_window_t>(window->winId());
    // A connection of our own to the display the toolkit uses.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &xcb_present_id);
    std::uint8_t depth = 0;
    xcb_visualid_t visual = 0;
    bool ok = present && present->present;
    if (ok) {
        xcb_present_query_version_reply_t* version =
            xcb_present_query_version_reply(c, xcb_present_query_version(c, 1, 0), nullptr);
        ok = version && version->major_version >= 1;
        std::free(version);
    }
    ok = ok && plainTrueColor(c, parent, depth, visual);
    if (!ok) {
        xcb_disconnect(c);
        return nullptr;
    }
    return std::make_unique<XcbTimedPresent>(widget, c, parent, depth, visual, present->major_opcode, baselineUs);
}

}  // namespace platform

// Pictures of a widget that the X server itself puts on the screen, each at its own moment, while
// the program sleeps. A clock with seconds would otherwise wake the program every second only to
// copy a few digits to the screen, and waking a program costs far more than the copy. The Present
// extension shows a pixmap at a given count of the screen's vertical blanks (its frame counter),
// so the pictures of the coming minute are handed over in one go and the server shows them while
// the program does not run at all.
//
// The pictures go to a window of our own, a child of the widget's window exactly over the widget
// and on a connection of our own: the server shows them there without touching the widget's
// window, whose own painting lies under it unseen. Pointer events on it pass on to the widget's
// window (it selects none), and when part of it is uncovered the picture of the moment is put
// back. Withdrawn, the window goes and the widget's own painting shows again.
//
// A moment is turned into a frame from samples of the frame counter with the moment the server
// counted each (on the monotonic clock, which must be the program's own: a display on another
// machine is not used). The frame rate is known once two samples lie far enough apart.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

// One count of the frame counter and the monotonic time it was reached, in microseconds.
struct FrameSample {
    std::uint64_t frame = 0;
    std::int64_t atUs = 0;
};

// What the samples say of the frame counter: the earliest and the latest sample that agree, and
// the length of a frame between them. The server reads its clock when it gets round to a frame,
// up to about a millisecond after the frame began: every sample is that much uncertain, and a
// frame worked out from them the more so the further it lies beyond them.
struct FrameClock {
    FrameSample first;
    FrameSample latest;
    double frameUs = 0;
};

// How late after its frame began the server may read the clock for a sample.
constexpr std::int64_t kSampleJitterUs = 1'000;

// The rate from two samples: nothing when they lie less than `baselineUs` apart, go backwards, or
// give a rate no screen has (below 1 or above 1,000 frames a second).
std::optional<FrameClock> FrameClockOf(const FrameSample& earlier, const FrameSample& later, std::int64_t baselineUs);

// When `frame` begins, as far as the clock can tell, and by how much it may be off either way.
double FrameStartUs(const FrameClock& clock, std::uint64_t frame);
double FrameUncertaintyUs(const FrameClock& clock, std::uint64_t frame);

// The first frame that surely begins at `atUs` (monotonic microseconds) or later, its uncertainty
// taken into account. A picture shown at that frame is never on the screen before `atUs`, and
// after it by at most a frame and twice the uncertainty.
std::uint64_t FirstFrameAtOrAfter(const FrameClock& clock, std::int64_t atUs);

// Whether a later sample agrees with what the clock made of the samples before it: frames missed
// (a screen switched off) or another rate (the window moved to another screen) make it disagree.
bool SampleAgrees(const FrameClock& clock, const FrameSample& sample);

class TimedPresent {
public:
    // A picture of part of the widget, where it goes in the widget, and the moment (CLOCK_REALTIME,
    // nanoseconds) from which it is to show. Each frame is drawn over the ones before it: a clock's
    // frame holds only the digits that change.
    struct Frame {
        QImage picture;
        QPoint at;
        std::int64_t realtimeNs = 0;
    };

    // For `widget`'s area in its window. Nothing where the display is not an X server with the
    // Present extension on this machine, or the window's pixels are not 32-bit TrueColor.
    // `baselineUs`: how far apart two samples must lie before their rate is trusted.
    static std::unique_ptr<TimedPresent> create(QWidget& widget, std::int64_t baselineUs = kBaselineUs);
    virtual ~TimedPresent() = default;

    static constexpr std::int64_t kBaselineUs = 10'000'000;

    // Asks the server for a sample of the frame counter; the answer comes while the event loop
    // runs. Cheap to call often: it asks at most once a baseline, and never while an answer is
    // awaited.
    virtual void sample() = 0;
    // The frame rate is known: frames can be handed over.
    virtual bool ready() const = 0;
    // Puts `now` (the whole widget) over the widget at once, then hands the frames over, in the
    // order of their moments. False, nothing shown, where the window cannot take them (the widget's
    // window is another one since `create`, the connection broke, a picture does not fit).
    virtual bool show(const QImage& now, const std::vector<Frame>& frames) = 0;
    // The window goes with every frame not yet shown; the widget's own painting shows again.
    virtual void withdraw() = 0;
    virtual bool showing() const = 0;
    // It can show nothing any more: the widget's window went (the toolkit made it anew) or the
    // connection broke. A new one must be made for the window as it is.
    virtual bool broken() const = 0;
    // Called when the frames handed over stop showing by themselves: the window went with the
    // widget's window, the connection broke, or the widget's window moved to another screen.
    void setLost(std::function<void()> lost) { lost_ = std::move(lost); }
    // The frame clock as the samples made it (for tests and benchmarks).
    virtual std::optional<FrameClock> frameClock() const = 0;

protected:
    void lost() {
        if (lost_) lost_();
    }

private:
    std::function<void()> lost_;
};

}  // namespace platform

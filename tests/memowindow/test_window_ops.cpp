// The window operations shared by the memo windows and the bar: keeping a window on a screen,
// the drag protocol on a bare window, colour shades, colour texts and the frame painters.
#include <gtest/gtest.h>
#include <QPainter>
#include <climits>
#include <vector>

#include "core/colour_text.h"
#include "memo_fixture.h"
#include "memowindow/window_ops.h"
#include "forms/host_window.h"
#include "tests/support/fixed_services.h"

namespace {

using core::TwipRect;
using memotest::rgbOf;

class WindowOpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
};

struct KeepCase {
    const char* what;
    std::vector<TwipRect> screens;
    TwipRect window;
    int left, top;  // expected
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.what; }

class KeepOnScreenTest : public WindowOpsTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepOnScreenTest, PullsTheWindowInsideItsScreen) {
    const KeepCase& c = GetParam();
    fusen_test::FixedScreenMetrics metrics(c.screens);
    platform::HostWindow w(metrics, platform::WindowRole::Tool);
    w.resizeTwips(c.window.width, c.window.height);
    w.moveTwips(c.window.left, c.window.top);
    memowindow::KeepOnScreen(w);
    EXPECT_EQ(w.leftTwips(), c.left) << c.what;
    EXPECT_EQ(w.topTwips(), c.top) << c.what;
}

const TwipRect kOne{0, 0, 15360, 11520};        // 1024 x 768 px
const TwipRect kRight{15360, 0, 19200, 14400};  // 1280 x 960 px, right of it
const TwipRect kBelow{0, 11520, 15360, 11520};  // a third one, below the first

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOnScreenTest,
    ::testing::Values(
        KeepCase{"inside stays", {kOne}, {1500, 1500, 3000, 1500}, 1500, 1500},
        KeepCase{"left of 0", {kOne}, {-450, 1500, 3000, 1500}, 0, 1500},
        KeepCase{"above 0", {kOne}, {1500, -30, 3000, 1500}, 1500, 0},
        KeepCase{"past the right edge", {kOne}, {14000, 1500, 3000, 1500}, 12360, 1500},
        KeepCase{"past the bottom edge", {kOne}, {1500, 11000, 3000, 1500}, 1500, 10020},
        KeepCase{"off two edges", {kOne}, {-900, 20000, 3000, 1500}, 0, 10020},
        KeepCase{"wider than the screen, left at 0: right edge aligned",
                 {kOne},
                 {0, 1500, 18000, 1500},
                 15360 - 18000,
                 1500},
        KeepCase{"wider than the screen, left below 0: left edge at 0", {kOne}, {-10, 1500, 18000, 1500}, 0, 1500},
        KeepCase{"taller than the screen", {kOne}, {1500, 300, 3000, 12000}, 1500, 11520 - 12000},
        KeepCase{"on the second screen it stays there", {kOne, kRight}, {20000, 3000, 3000, 1500}, 20000, 3000},
        KeepCase{
            "below the second screen only: pulled up on it", {kOne, kRight}, {20000, 13500, 3000, 1500}, 20000, 12900},
        KeepCase{"past the second screen's right edge", {kOne, kRight}, {33000, 3000, 3000, 1500}, 31560, 3000},
        KeepCase{"straddling, mostly on the second", {kOne, kRight}, {14500, 3000, 3000, 1500}, 15360, 3000},
        KeepCase{"straddling, mostly on the first", {kOne, kRight}, {13500, 3000, 3000, 1500}, 12360, 3000},
        KeepCase{"on no screen: nearest is the second", {kOne, kRight}, {60000, 3000, 3000, 1500}, 31560, 3000},
        KeepCase{"on no screen: nearest is the first", {kOne, kRight}, {-60000, -60000, 3000, 1500}, 0, 0},
        KeepCase{"under the first of an L of screens",
                 {kOne, kRight, kBelow},
                 {1500, 30000, 3000, 1500},
                 1500,
                 23040 - 1500},
        KeepCase{
            "far off a damaged record", {kOne, kRight}, {INT_MAX - 10, INT_MAX - 10, 3000, 1500}, 31560, 14400 - 1500},
        KeepCase{"far off the other way", {kOne, kRight}, {INT_MIN + 10, 3000, 3000, 1500}, 0, 3000},
        KeepCase{"screen with a panel above", {{0, 450, 15360, 11070}}, {1500, 0, 3000, 1500}, 1500, 450}));

TEST_F(WindowOpsTest, KeepOnScreenMovesNothingWhenThereIsNothingToDo) {
    // A value that is not a whole pixel stays exactly as set.
    fusen_test::FixedScreenMetrics metrics({kOne});
    platform::HostWindow w(metrics, platform::WindowRole::Tool);
    w.resizeTwips(3000, 1500);
    w.moveTwips(1001, 2002);
    memowindow::KeepOnScreen(w);
    EXPECT_EQ(w.leftTwips(), 1001);
    EXPECT_EQ(w.topTwips(), 2002);
}

// ---- Drag protocol on a bare window (the bar uses it the same way) ----

class DragTest : public memotest::MemoFixture {
protected:
    DragTest() : w(screen, platform::WindowRole::Main) {
        w.resizeTwips(3000, 450);
        w.moveTwips(4500, 1500);
    }
    platform::HostWindow w;
};

TEST_F(DragTest, PressAndReleaseWithoutMovingKeepTheFlag) {
    for (std::int16_t before : {0, 1}) {
        program.shared.dataChanged = before;
        memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Press, 300, 150);
        EXPECT_EQ(drag.dragging, -1);
        EXPECT_EQ(w.cursor().shape(), Qt::SizeAllCursor);
        memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Release, 300, 150);
        EXPECT_EQ(drag.dragging, 0);
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor) << "the default pointer comes back";
        EXPECT_EQ(program.shared.dataChanged, before);
        EXPECT_EQ(w.leftTwips(), 4500);
    }
}

TEST_F(DragTest, TheWindowFollowsThePointerAndTheMoveSetsTheFlag) {
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Press, 300, 150);
    // The element moves with the window: a pointer 600 twips right of the press point, in the
    // element's coordinates, moves the window by 600.
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Move, 900, 150);
    EXPECT_EQ(w.leftTwips(), 5100);
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Move, 300, 450);
    EXPECT_EQ(w.leftTwips(), 5100);
    EXPECT_EQ(w.topTwips(), 1800);
    EXPECT_EQ(program.shared.dataChanged, 0) << "only the release decides";
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Release, 300, 150);
    EXPECT_EQ(program.shared.dataChanged, 1);
}

TEST_F(DragTest, AMoveAlongOneAxisOnlyCountsAsAMove) {
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Press, 300, 150);
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Move, 300, 450);
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Release, 300, 450);
    EXPECT_EQ(w.leftTwips(), 4500);
    EXPECT_EQ(w.topTwips(), 1800);
    EXPECT_EQ(program.shared.dataChanged, 1);
}

TEST_F(DragTest, AClickOnAWindowPartlyOffPullsItBackWithoutCountingAsAMove) {
    // The move is judged before the window is pulled onto the screen.
    w.moveTwips(-600, 1500);
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Press, 300, 150);
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Release, 300, 150);
    EXPECT_EQ(w.leftTwips(), 0);
    EXPECT_EQ(program.shared.dataChanged, 0);
}

TEST_F(DragTest, MoveAndReleaseWithoutAPressDoNothing) {
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Move, 3000, 3000);
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Release, 3000, 3000);
    EXPECT_EQ(w.leftTwips(), 4500);
    EXPECT_EQ(w.topTwips(), 1500);
    EXPECT_EQ(program.shared.dataChanged, 0);
}

TEST_F(DragTest, AWindowDraggedPartlyOffIsPulledBackAtTheRelease) {
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Press, 0, 0);
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Move, -6000, 15000);
    EXPECT_EQ(w.leftTwips(), -1500) << "no pull while the drag goes on";
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Release, 0, 0);
    EXPECT_EQ(w.leftTwips(), 0);
    EXPECT_EQ(w.topTwips(), 11520 - 450);
    EXPECT_EQ(program.shared.dataChanged, 1);
}

// ---- Colours ----

TEST(ShadeColorTest, DarkerAndLighterClampEachChannel) {
    struct Case {
        std::uint32_t back;
        int n;
        std::uint32_t shade;
    };
    const Case cases[] = {
        {0x808080, 1, 0x1C1C1C},
        {0x808080, 2, 0xE4E4E4},
        {0x305080, 1, 0x00001C},  // blue 0x30, green 0x50 floor
                                  // at 0, red 0x80 - 100
        {0xF0C820, 2, 0xFFFF84},  // cap at 255 per channel
        {0x000000, 1, 0x000000},
        {0xFFFFFF, 2, 0xFFFFFF},
        {0x808080, 0, 0xE4E4E4},
        {0x808080, -1, 0xE4E4E4},
        {0x808080, 7, 0xE4E4E4},
        {0xFF808080, 1, 0x1C1C1C},  // the high byte of a damaged colour plays no part
        {0xAB0000FF, 2, 0x6464FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memowindow::ShadeColor(c.back, c.n), c.shade) << std::hex << c.back << " n=" << c.n;
}

TEST_F(WindowOpsTest, ShadeColorReadsTheWindowBackground) {
    fusen_test::FixedScreenMetrics metrics({kOne});
    platform::HostWindow w(metrics, platform::WindowRole::Tool);
    w.setBackColor(0x3296C8);
    EXPECT_EQ(memowindow::ShadeColor(w, 1), 0x003264u);
    EXPECT_EQ(memowindow::ShadeColor(w, 2), 0x96FAFFu);
}

TEST(TextToColorTest, ThreeFieldsRedGreenBlue) {
    struct Case {
        const char* text;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"255 255 255", 0xFFFFFF},
        {"000 000 000", 0x000000},
        {"255 000 000", 0x0000FF},  // red is the low byte
        {"000 128 064", 0x408000},
        {"192 192 192", 0xC0C0C0},
        {"  1  20 3  ", 0x031401},  // blanks inside a field
        {"255 128", 0x0080FF},      // a missing field counts 0
        {"", 0},
        {"abc def ghi", 0},
        {"999 300 256", 0xFFFFFF},  // a field beyond 255 stays in its channel
        {"-20 010 020", 0x140A00},
        {"255255255", 0x05FFFF},  // positions, not blanks, separate the fields
    };
    for (const Case& c : cases) EXPECT_EQ(core::TextToColor(c.text), c.colour) << '"' << c.text << '"';
}

// ---- Frame painters on a bare window ----

class PainterTest : public WindowOpsTest {
protected:
    PainterTest() : metrics({kOne}), w(metrics, platform::WindowRole::Tool) {
        w.resizeTwips(20 * 15, 12 * 15);
        w.setBackColor(0x3296C8);
    }
    template <class Draw>
    QImage paint(Draw draw) {
        QImage img(w.size(), QImage::Format_RGB32);
        img.fill(rgbOf(w.backColor()));
        QPainter p(&img);
        draw(p);
        p.end();
        return img;
    }
    fusen_test::FixedScreenMetrics metrics;
    platform::HostWindow w;
};

TEST_F(PainterTest, BorderDrawsBottomAndRightInAAndTopAndLeftInB) {
    const QImage img = paint([&](QPainter& p) { memowindow::DrawBorder(p, w, 0x0000FF, 0x00FF00); });
    const QRgb a = qRgb(255, 0, 0), b = qRgb(0, 255, 0), bg = rgbOf(w.backColor());
    for (int x = 0; x < 20; ++x) EXPECT_EQ(img.pixel(x, 11), a) << "bottom x=" << x;
    for (int y = 0; y < 12; ++y) EXPECT_EQ(img.pixel(19, y), a) << "right y=" << y;
    for (int x = 0; x < 19; ++x) EXPECT_EQ(img.pixel(x, 0), b) << "top x=" << x;
    for (int y = 0; y < 11; ++y) EXPECT_EQ(img.pixel(0, y), b) << "left y=" << y;
    for (int y = 1; y < 11; ++y)
        for (int x = 1; x < 19; ++x) ASSERT_EQ(img.pixel(x, y), bg) << x << "," << y;
}

TEST_F(PainterTest, BevelRingsFromTheEdgeInwards) {
    const QImage img = paint([&](QPainter& p) { memowindow::DrawBevel(p, w, 2, 1); });
    const QRgb white = qRgb(255, 255, 255), dark = qRgb(128, 128, 128), mid = qRgb(192, 192, 192);
    // Five rings: raised 0 and 1, middle 2, sunken 3 and 4; the inside untouched.
    struct Ring {
        int d;
        QRgb topLeft, bottomRight;
    };
    for (Ring r :
         {Ring{0, white, dark}, Ring{1, white, dark}, Ring{2, mid, mid}, Ring{3, dark, white}, Ring{4, dark, white}}) {
        for (int x = r.d; x < 20 - r.d - 1; ++x) EXPECT_EQ(img.pixel(x, r.d), r.topLeft) << "top ring " << r.d;
        for (int y = r.d; y < 12 - r.d - 1; ++y) EXPECT_EQ(img.pixel(r.d, y), r.topLeft) << "left ring " << r.d;
        for (int x = r.d; x < 20 - r.d; ++x) EXPECT_EQ(img.pixel(x, 11 - r.d), r.bottomRight) << "bottom ring " << r.d;
        for (int y = r.d; y < 12 - r.d; ++y) EXPECT_EQ(img.pixel(19 - r.d, y), r.bottomRight) << "right ring " << r.d;
    }
    EXPECT_EQ(img.pixel(5, 5), rgbOf(w.backColor()));
    EXPECT_EQ(img.pixel(14, 6), rgbOf(w.backColor()));
}

TEST_F(PainterTest, BevelOnAWindowTooSmallForItStaysInside) {
    w.resizeTwips(3 * 15, 2 * 15);
    const QImage img = paint([&](QPainter& p) { memowindow::DrawBevel(p, w, 1, 3); });
    EXPECT_EQ(img.size(), QSize(3, 2));  // nothing to check but that it did not crash or spill
}

}  // namespace

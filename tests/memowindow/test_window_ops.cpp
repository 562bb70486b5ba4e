// The window operations shared by the memo windows and the bar: keeping a window on a screen,
// the drag protocol on a bare window, and colour texts.
#include <gtest/gtest.h>
#include <climits>
#include <vector>

#include "core/colour_text.h"
#include "forms/host_window.h"
#include "memo_fixture.h"
#include "memowindow/window_ops.h"
#include "tests/support/fixed_services.h"

namespace {

using core::TwipRect;
using memotest::rgbOf;

// Widgets need an application object before the first one is constructed, so it is ensured once
// ahead of the suite's tests.
class WindowOpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
};

// One window on a set of screens and where its top left corner must end up. All lengths are twips,
// 15 to the pixel here (15360 / 15 = 1024).
struct KeepCase {
    const char* what;
    std::vector<TwipRect> screens;
    TwipRect window;
    int left, top;  // expected
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of KeepCase; failures
// then name the case instead of dumping bytes.
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.what; }

class KeepOnScreenTest : public WindowOpsTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepOnScreenTest, PullsTheWindowInsideItsScreen) {
    const KeepCase& c = GetParam();
    // The screens come from the row and not from the machine, so the results do not depend on the
    // display the test runs on.
    fusen_test::FixedScreenMetrics metrics(c.screens);
    forms::HostWindow w(metrics, forms::WindowRole::Tool);
    w.resizeTwips(c.window.width, c.window.height);
    w.moveTwips(c.window.left, c.window.top);
    // The size must be set by now, since the right and bottom limits depend on it. In the rows
    // near INT_MAX, left plus width does not fit in an int, so the edges cannot be formed in plain
    // int arithmetic.
    memowindow::KeepOnScreen(w);
    EXPECT_EQ(w.leftTwips(), c.left) << c.what;
    EXPECT_EQ(w.topTwips(), c.top) << c.what;
}

const TwipRect kOne{0, 0, 15360, 11520};        // 1024 x 768 px
const TwipRect kRight{15360, 0, 19200, 14400};  // 1280 x 960 px, right of it
const TwipRect kBelow{0, 11520, 15360, 11520};  // a third one, below the first

// The screen with the largest share of the window wins: 3000 wide at 14500, it has 860 on the
// first and 2140 on the second, so it goes to 15360; at 13500 it is 1860 to 1140 and goes to 15360
// - 3000 = 12360. The second screen ends at 34560, giving 31560. Each axis gets one correction: an
// oversized window at 0 is aligned right (-2640), while one at -10 is set to 0 and left there.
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
    forms::HostWindow w(metrics, forms::WindowRole::Tool);
    w.resizeTwips(3000, 1500);
    // 1001 twips is 66.73 pixels, so a position written back from whole pixels would come out as
    // 990 or 1005. A window already inside must not be moved at all.
    w.moveTwips(1001, 2002);
    memowindow::KeepOnScreen(w);
    EXPECT_EQ(w.leftTwips(), 1001);
    EXPECT_EQ(w.topTwips(), 2002);
}

// ---- Drag protocol on a bare window (the bar uses it the same way) ----

class DragTest : public memotest::MemoFixture {
protected:
    // The window starts well inside the screen, so a pull at the release happens only where a test
    // drags or places it outside.
    DragTest() : w(screen, forms::WindowRole::Main) {
        w.resizeTwips(3000, 450);
        w.moveTwips(4500, 1500);
    }
    forms::HostWindow w;
};

TEST_F(DragTest, PressAndReleaseWithoutMovingKeepTheFlag) {
    // Both starting values matter: a click must neither set the flag nor clear one that an earlier
    // change has set.
    for (std::int16_t before : {0, 1}) {
        program.shared.dataChanged = before;
        memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Press, 300, 150);
        // -1 marks a drag in progress and 0 none.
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
    // 4500 + (900 - 300) = 5100.
    EXPECT_EQ(w.leftTwips(), 5100);
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Move, 300, 450);
    // The pointer is back at the press point horizontally, which means no further shift and not a
    // return to 4500. Vertically it is 300 past it, so the top goes from 1500 to 1800.
    EXPECT_EQ(w.leftTwips(), 5100);
    EXPECT_EQ(w.topTwips(), 1800);
    EXPECT_EQ(program.shared.dataChanged, 0) << "only the release decides";
    // The pointer is given at the press point again, yet the flag is set: what counts is where the
    // window stands compared with the press, not where the pointer is.
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Release, 300, 150);
    EXPECT_EQ(program.shared.dataChanged, 1);
}

// The left edge ends where it began, so a difference on either axis has to be enough to set the
// flag.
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
    // At the release the window is still at -600, as at the press, so it has not moved; only then
    // is it pulled to 0. Comparing after the pull would take those 600 twips for a drag.
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Release, 300, 150);
    EXPECT_EQ(w.leftTwips(), 0);
    EXPECT_EQ(program.shared.dataChanged, 0);
}

// Without a press there is no reference point to measure from, so both phases must leave the
// window and the flag alone.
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
    // 4500 - 6000 = -1500. The top is at 16500 by now, below the screen, and the release brings
    // both axes back.
    EXPECT_EQ(w.leftTwips(), -1500) << "no pull while the drag goes on";
    memowindow::DragWindow(program, drag, w, memowindow::DragPhase::Release, 0, 0);
    EXPECT_EQ(w.leftTwips(), 0);
    EXPECT_EQ(w.topTwips(), 11520 - 450);
    EXPECT_EQ(program.shared.dataChanged, 1);
}

// ---- Colours ----

TEST(TextToColorTest, ThreeFieldsRedGreenBlue) {
    struct Case {
        const char* text;
        std::uint32_t colour;
    };
    // The fields are three characters wide and start at positions 0, 4 and 8. "255255255" is thus
    // read as 255, 552 and 5: red is full, green is held at 255 and blue is 05, which makes
    // 0x05FFFF.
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
    // A negative field counts as 0, as the row with -20 shows, so it cannot borrow from the
    // channels above it.
    for (const Case& c : cases) EXPECT_EQ(core::TextToColor(c.text), c.colour) << '"' << c.text << '"';
}

}  // namespace

// The window base: twips and pixels, the kinds of window, and the mouse events that reach the
// handlers from the window's background and from routed children.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <climits>
#include <vector>

#include "forms/host_window.h"
#include "platform/qt/qt_screen_metrics.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

using forms::HostWindow;
using forms::MouseArgs;

class HostWindowTest : public ::testing::Test {
protected:
    // Widgets cannot be constructed before a QApplication exists, so this runs once, ahead of the
    // first test of the suite.
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
    // One screen of 15360 x 11520 twips, which is 1024 x 768 pixels at 15 twips per pixel. As a
    // fixture member it outlives the windows that the test bodies build on it.
    fusen_test::FixedScreenMetrics metrics{{{0, 0, 15360, 11520}}};
};

TEST(TwipsTest, PixelsAreRoundedToTheNearestAndKeptPlaceable) {
    struct Case {
        long long twips;
        int tpp, pixels;
    };
    // Halves and more round away from zero: 1507 / 15 = 100.47 gives 100 and 1508 / 15 = 100.53
    // gives 101, while -8 / 15 = -0.53 gives -1 and 90 / 12 = 7.5 gives 8. Results are held within
    // -30000 to 30000 pixels, so even a twip count beyond the range of int yields a position that
    // fits.
    const Case cases[] = {
        {0, 15, 0},
        {1500, 15, 100},
        {1507, 15, 100},
        {1508, 15, 101},
        {-7, 15, 0},
        {-8, 15, -1},
        {-1500, 15, -100},
        {90, 12, 8},
        {90, 20, 5},
        {1440, 10, 144},
        {LLONG_MAX / 2, 15, 30000},
        {-(LLONG_MAX / 2), 15, -30000},
        {INT_MAX, 15, 30000},
        {1500, 0, 100},  // a broken figure counts as 15
    };
    for (const Case& c : cases) EXPECT_EQ(forms::twipsToPixels(c.twips, c.tpp), c.pixels) << c.twips << " / " << c.tpp;
    // The lower pixel limit converts back without loss: -30000 * 15.
    EXPECT_EQ(forms::pixelsToTwips(-30000, 15), -450000);
}

TEST_F(HostWindowTest, TwipsSetAreReadBackUntilTheWindowSystemMovesTheWindow) {
    HostWindow w(metrics, forms::WindowRole::Tool);
    // Neither number is a multiple of 15: 1001 / 15 = 66.73 lands on pixel 67, and -2003 / 15 =
    // -133.53 on pixel -134.
    w.moveTwips(1001, -2003);
    w.resizeTwips(3007, 452);
    EXPECT_EQ(w.pos(), QPoint(67, -134));
    EXPECT_EQ(w.size(), QSize(200, 30));
    // Computing these from the pixels would give 67 * 15 = 1005 and -134 * 15 = -2010, so the
    // twips that were set have to be remembered beside the pixel geometry.
    EXPECT_EQ(w.leftTwips(), 1001);
    EXPECT_EQ(w.topTwips(), -2003);
    EXPECT_EQ(w.widthTwips(), 3007);
    EXPECT_EQ(w.heightTwips(), 452);
    // Moved and sized in pixels by someone else: the pixels count.
    w.move(70, 10);
    // Only the width leaves its pixel here; 30 is the height that 452 twips had already been
    // rounded to.
    w.resize(201, 30);
    EXPECT_EQ(w.leftTwips(), 1050);
    EXPECT_EQ(w.topTwips(), 150);
    EXPECT_EQ(w.widthTwips(), 3015);
    // The remembered twips are judged separately for each measure: the width falls back to 201 *
    // 15 = 3015, but the height still matches its pixel, so 452 survives instead of turning into
    // 30 * 15 = 450.
    EXPECT_EQ(w.heightTwips(), 452) << "the height stayed on its pixel";
    // Setting one coordinate must leave the other alone: the left edge stays at the 70 * 15 it got
    // from the pixel move.
    w.setTopTwips(300);
    EXPECT_EQ(w.leftTwips(), 1050);
    EXPECT_EQ(w.topTwips(), 300);
}

TEST_F(HostWindowTest, BothRolesAreOrdinaryBorderlessTopLevelWindows) {
    HostWindow tool(metrics, forms::WindowRole::Tool);
    HostWindow main(metrics, forms::WindowRole::Main);
    // Not Qt::Tool: that would make a memo transient for the program and keep it above the bar.
    EXPECT_EQ(tool.windowType(), Qt::Window);
    EXPECT_EQ(main.windowType(), Qt::Window);
    // windowType() masks out the hint bits, so the frameless hint has to be looked for in the full
    // flags.
    EXPECT_TRUE(tool.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(tool.isWindow());
}

TEST_F(HostWindowTest, CaptionTagAndHelpContext) {
    HostWindow w(metrics, forms::WindowRole::Main);
    // The caption comes in as Shift-JIS bytes and has to be decoded for Qt. Half-width katakana
    // take one byte each there, so these six bytes become six characters.
    w.setCaption("\xCC\xBE\xDD\xCA\xDE\xDD");  // ﾌｾﾝﾊﾞﾝ in Shift-JIS
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("ﾌｾﾝﾊﾞﾝ"));
    w.setTag("12");
    EXPECT_EQ(w.tag(), "12");
    // QObject::setProperty() returns true only for a property declared with Q_PROPERTY. For an
    // undeclared name it would store a dynamic property and return false, and helpContext() would
    // not see the value.
    EXPECT_TRUE(w.setProperty("helpContext", 3002)) << "a declared property";
    EXPECT_EQ(w.helpContext(), 3002);
    EXPECT_EQ(w.property("helpContext").toInt(), 3002);
}

// Overrides the four mouse handlers and appends a record for each call to one list, so a test can
// check by index both the arguments and the order in which the handlers ran.
class Recorder : public HostWindow {
public:
    using HostWindow::HostWindow;
    struct Call {
        char what;  // d(own), m(ove), u(p), c (double click)
        MouseArgs m;
    };
    std::vector<Call> calls;

protected:
    void onMouseDown(const MouseArgs& m) override { calls.push_back({'d', m}); }
    void onMouseMove(const MouseArgs& m) override { calls.push_back({'m', m}); }
    void onMouseUp(const MouseArgs& m) override { calls.push_back({'u', m}); }
    // The double-click handler receives no arguments, so the record carries a value-initialised
    // MouseArgs.
    void onDblClick() override { calls.push_back({'c', {}}); }
};

// Delivers a mouse event synchronously, so the handlers have already run when this returns. The
// position is in the target's own pixels. The button is the one that caused the event, and held is
// the state after it: a move names no button, and a release leaves the released one out of held.
void send(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held,
          Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), QPointF(target.mapToGlobal(at)), b, held, mods);
    QApplication::sendEvent(&target, &e);
}

TEST_F(HostWindowTest, MouseEventsReachTheHandlersInTheReceiversTwips) {
    Recorder w(metrics, forms::WindowRole::Tool);
    w.resize(100, 60);
    auto* child = new QWidget(&w);
    child->setGeometry(10, 20, 40, 20);
    auto* unrouted = new QWidget(&w);
    unrouted->setGeometry(60, 20, 20, 20);
    // Only this child is routed; the other one is left alone so that the two paths can be
    // compared.
    w.routeMouseOf(child);

    send(*child, QEvent::MouseButtonPress, {2, 3}, Qt::LeftButton, Qt::LeftButton,
         Qt::ShiftModifier | Qt::ControlModifier);
    send(*child, QEvent::MouseMove, {4, 3}, Qt::NoButton, Qt::LeftButton);
    send(*child, QEvent::MouseButtonRelease, {4, 3}, Qt::LeftButton, Qt::NoButton);
    send(w, QEvent::MouseButtonPress, {2, 3}, Qt::RightButton, Qt::RightButton, Qt::AltModifier);
    send(w, QEvent::MouseButtonDblClick, {2, 3}, Qt::LeftButton, Qt::LeftButton);
    send(w, QEvent::MouseButtonPress, {2, 3}, Qt::MiddleButton, Qt::MiddleButton);
    // Taken just before the last event, so the check further down can show that this event
    // produced exactly one call, not one from the child and another from the window.
    const auto before = w.calls.size();
    // A child that is not routed keeps its events; what it ignores goes to the background.
    send(*unrouted, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);

    // Stops the test here if calls are missing, because the lines below index c[0] to c[5] without
    // a further check.
    ASSERT_GE(w.calls.size(), 6u);
    const auto& c = w.calls;
    EXPECT_EQ(c[0].what, 'd');
    EXPECT_EQ(c[0].m.button, forms::kLeftButton);
    EXPECT_EQ(c[0].m.shift, forms::kShiftMask | forms::kCtrlMask);
    // The press at (2, 3) in the child gives 2 * 15 = 30 and 3 * 15 = 45. With the child's offset
    // of (10, 20) added it would have been 180 and 345.
    EXPECT_FLOAT_EQ(c[0].m.x, 30);  // the child's own coordinates
    EXPECT_FLOAT_EQ(c[0].m.y, 45);
    EXPECT_EQ(c[1].what, 'm');
    EXPECT_EQ(c[1].m.button, forms::kLeftButton) << "the buttons held";
    EXPECT_FLOAT_EQ(c[1].m.x, 60);
    EXPECT_EQ(c[2].what, 'u');
    EXPECT_EQ(c[3].what, 'd');
    EXPECT_EQ(c[3].m.button, forms::kRightButton);
    EXPECT_EQ(c[3].m.shift, forms::kAltMask);
    EXPECT_EQ(c[4].what, 'c');
    EXPECT_EQ(c[5].m.button, forms::kMiddleButton);
    ASSERT_EQ(w.calls.size(), before + 1);
    // QWidget ignores a mouse press by default, and Qt then offers it to the parent with the
    // position translated: (1, 1) in a child at (60, 20) becomes (61, 21) in the window.
    EXPECT_FLOAT_EQ(w.calls.back().m.x, 61 * 15) << "in the window's coordinates";
    EXPECT_FLOAT_EQ(w.calls.back().m.y, 21 * 15);
}

TEST_F(HostWindowTest, TheBackgroundIsPaintedInTheBackColourWithoutTheHighByte) {
    HostWindow w(metrics, forms::WindowRole::Tool);
    w.resize(10, 10);
    // Red sits in the lowest byte: 0xC8 = 200 is red, 0x96 = 150 green and 0x32 = 50 blue. The
    // 0xFF on top must not change the result.
    w.setBackColor(0xFF3296C8);
    QImage img(10, 10, QImage::Format_RGB32);
    // Black differs from the back colour, so a background that was not painted would show up in
    // the pixel check.
    img.fill(Qt::black);
    w.render(&img);
    EXPECT_EQ(img.pixel(5, 5), qRgb(200, 150, 50));
    EXPECT_EQ(forms::toQColor(0xAB010203), QColor(3, 2, 1));
}

// An inch has 1440 twips, so 96 DPI gives 1440 / 96 = 15 and 144 gives 10. A DPI of zero or less
// falls back to 15. At 100000 the quotient would be 0, and the result is held at 1 so that
// dividing by it stays possible.
TEST(ScreenMetricsTest, TwipsPerPixelFromTheDpi) {
    EXPECT_EQ(platform::twipsPerPixelForDpi(96), 15);
    EXPECT_EQ(platform::twipsPerPixelForDpi(120), 12);
    EXPECT_EQ(platform::twipsPerPixelForDpi(144), 10);
    EXPECT_EQ(platform::twipsPerPixelForDpi(72), 20);
    EXPECT_EQ(platform::twipsPerPixelForDpi(0), 15);
    EXPECT_EQ(platform::twipsPerPixelForDpi(-3), 15);
    EXPECT_EQ(platform::twipsPerPixelForDpi(100000), 1);
}

TEST_F(HostWindowTest, QtScreensArePrimaryFirstInTwips) {
    platform::QtScreenMetrics real;
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const int tpp = real.twipsPerPixelX();
    EXPECT_EQ(tpp, platform::twipsPerPixelForDpi(primary->logicalDotsPerInchX()));
    const auto all = real.screens();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(QGuiApplication::screens().size()));
    // The available geometry leaves out space reserved by the desktop, such as a task bar, so the
    // first entry is the area windows can use rather than the whole screen.
    const QRect g = primary->availableGeometry();
    EXPECT_EQ(all[0].left, g.x() * tpp);
    EXPECT_EQ(all[0].width, g.width() * tpp);
    EXPECT_EQ(all[0].height, g.height() * real.twipsPerPixelY());
}

}  // namespace

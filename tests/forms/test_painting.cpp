// The frame painters on a bare window, and the shades of its background they draw with.
#include <gtest/gtest.h>
#include <QPainter>

#include "core/screen_metrics.h"
#include "forms/host_window.h"
#include "forms/painting.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

const core::TwipRect kOne{0, 0, 15360, 11520};  // 1024 x 768 px

// Program colours hold red in the low byte, while QRgb holds it above green and blue, so the
// channels are taken apart and put together again: 0x3296C8 becomes qRgb(200, 150, 50).
QRgb rgbOf(std::uint32_t programColour) {
    return qRgb(programColour & 0xFF, (programColour >> 8) & 0xFF, (programColour >> 16) & 0xFF);
}

class PainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    PainterTest() : metrics({kOne}), w(metrics, forms::WindowRole::Tool) {
        // 300 x 180 twips are 20 x 12 pixels at 15 twips per pixel; the pixel loops below are
        // written for that size.
        w.resizeTwips(20 * 15, 12 * 15);
        w.setBackColor(0x3296C8);
    }
    // Runs a painter function on an image of the window's size, filled beforehand with the back
    // colour, so a pixel the function leaves alone compares equal to the background.
    template <class Draw>
    QImage paint(Draw draw) {
        QImage img(w.size(), QImage::Format_RGB32);
        img.fill(rgbOf(w.backColor()));
        QPainter p(&img);
        draw(p);
        // Painting has to end before the image is handed over, as a QImage should not be copied
        // while a painter is active on it.
        p.end();
        return img;
    }
    // Must stay declared before w: members are constructed in declaration order, and w is built
    // with metrics.
    fusen_test::FixedScreenMetrics metrics;
    forms::HostWindow w;
};

TEST_F(PainterTest, BorderDrawsBottomAndRightInAAndTopAndLeftInB) {
    const QImage img = paint([&](QPainter& p) { forms::DrawBorder(p, w, 0x0000FF, 0x00FF00); });
    const QRgb a = qRgb(255, 0, 0), b = qRgb(0, 255, 0), bg = rgbOf(w.backColor());
    // The bottom and right lines run their full length and own the corners they share with the
    // others. That is why the top loop stops before x = 19 and the left loop before y = 11.
    for (int x = 0; x < 20; ++x) EXPECT_EQ(img.pixel(x, 11), a) << "bottom x=" << x;
    for (int y = 0; y < 12; ++y) EXPECT_EQ(img.pixel(19, y), a) << "right y=" << y;
    for (int x = 0; x < 19; ++x) EXPECT_EQ(img.pixel(x, 0), b) << "top x=" << x;
    for (int y = 0; y < 11; ++y) EXPECT_EQ(img.pixel(0, y), b) << "left y=" << y;
    for (int y = 1; y < 11; ++y)
        for (int x = 1; x < 19; ++x) ASSERT_EQ(img.pixel(x, y), bg) << x << "," << y;
}

TEST_F(PainterTest, BevelRingsFromTheEdgeInwards) {
    // The 2 is the width of both the raised and the sunken part and the 1 that of the middle, so
    // the rings take 2 + 1 + 2 = 5 pixels on each side.
    const QImage img = paint([&](QPainter& p) { forms::DrawBevel(p, w, 2, 1); });
    const QRgb white = qRgb(255, 255, 255), dark = qRgb(128, 128, 128), mid = qRgb(192, 192, 192);
    // Five rings: raised 0 and 1, middle 2, sunken 3 and 4; the inside untouched.
    struct Ring {
        // Distance of the ring from the window edge, in pixels.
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
    // With five rings the untouched inside is x 5 to 14 and y 5 to 6; these two points are its
    // opposite corners.
    EXPECT_EQ(img.pixel(5, 5), rgbOf(w.backColor()));
    EXPECT_EQ(img.pixel(14, 6), rgbOf(w.backColor()));
}

TEST_F(PainterTest, BevelOnAWindowTooSmallForItStaysInside) {
    // 3 x 2 pixels, fewer than the 1 + 3 + 1 = 5 rings asked for below.
    w.resizeTwips(3 * 15, 2 * 15);
    const QImage img = paint([&](QPainter& p) { forms::DrawBevel(p, w, 1, 3); });
    EXPECT_EQ(img.size(), QSize(3, 2));  // nothing to check but that it did not crash or spill
}

// ---- Shades ----

TEST(ShadeColorTest, DarkerAndLighterClampEachChannel) {
    struct Case {
        std::uint32_t back;
        int n;
        std::uint32_t shade;
    };
    // A shade of 1 takes 100 from each channel and any other number adds 100: 0x80 = 128 becomes
    // 28 = 0x1C or 228 = 0xE4. Channels stop at 0 and 255 on their own and never carry into a
    // neighbour.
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
        EXPECT_EQ(forms::ShadeColor(c.back, c.n), c.shade) << std::hex << c.back << " n=" << c.n;
}

TEST_F(PainterTest, ShadeColorReadsTheWindowBackground) {
    // From 0x3296C8, blue 50 stops at 0, green 150 becomes 50 = 0x32 and red 200 becomes 100 =
    // 0x64. The lighter shade gives 150, 250 and, for red, the cap of 255.
    EXPECT_EQ(forms::ShadeColor(w, 1), 0x003264u);
    EXPECT_EQ(forms::ShadeColor(w, 2), 0x96FAFFu);
}

}  // namespace

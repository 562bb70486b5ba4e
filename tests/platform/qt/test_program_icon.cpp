// The program icon at every size the desktop asks for, rendered from the one drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/qt/program_icon.h"
#include "tests/support/qt_app.h"

namespace {

using platform::ProgramIconImage;

TEST(ProgramIconImage, WholeMultiplesRepeatEveryDrawnPixel) {
    const QImage drawn = ProgramIconImage();
    ASSERT_EQ(drawn.size(), QSize(32, 32));
    EXPECT_EQ(ProgramIconImage(32), drawn);
    for (int k : {2, 4, 8}) {
        const QImage big = ProgramIconImage(32 * k);
        ASSERT_EQ(big.size(), QSize(32 * k, 32 * k));
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                ASSERT_EQ(big.pixel(x, y), drawn.pixel(x / k, y / k)) << k << "x at " << x << "," << y;
    }
}

// The average of the covered part of the drawing, colours weighted by their alpha: computed here
// the slow way, in floating point over a fine grid.
QRgb expectedPixel(const QImage& drawn, int size, int tx, int ty) {
    const int fine = 96;  // sub-samples per target pixel on each axis
    double a = 0, r = 0, g = 0, b = 0;
    for (int j = 0; j < fine; ++j)
        for (int i = 0; i < fine; ++i) {
            const double sx = (tx + (i + 0.5) / fine) * 32.0 / size, sy = (ty + (j + 0.5) / fine) * 32.0 / size;
            const QRgb c = drawn.pixel(int(sx), int(sy));
            a += qAlpha(c);
            r += qAlpha(c) * qRed(c);
            g += qAlpha(c) * qGreen(c);
            b += qAlpha(c) * qBlue(c);
        }
    if (a == 0) return qRgba(0, 0, 0, 0);
    return qRgba(int(std::lround(r / a)), int(std::lround(g / a)), int(std::lround(b / a)),
                 int(std::lround(a / (fine * fine))));
}

TEST(ProgramIconImage, OtherSizesAverageWhatEachPixelCovers) {
    const QImage drawn = ProgramIconImage();
    for (int size : {16, 48, 20}) {
        const QImage img = ProgramIconImage(size);
        ASSERT_EQ(img.size(), QSize(size, size));
        int blended = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb want = expectedPixel(drawn, size, x, y), got = img.pixel(x, y);
                EXPECT_LE(std::abs(qAlpha(got) - qAlpha(want)), 1) << size << " at " << x << "," << y;
                if (qAlpha(want) > 0) {
                    EXPECT_LE(std::abs(qRed(got) - qRed(want)), 1) << size << " at " << x << "," << y;
                    EXPECT_LE(std::abs(qGreen(got) - qGreen(want)), 1) << size << " at " << x << "," << y;
                    EXPECT_LE(std::abs(qBlue(got) - qBlue(want)), 1) << size << " at " << x << "," << y;
                }
                if (qAlpha(want) > 0 && qAlpha(want) < 255) ++blended;
            }
        EXPECT_GT(blended, 0) << size << ": the edge of the drawing must blend into the transparent rest";
    }
}

}  // namespace

namespace {

// The new-memo picture at the sizes a bar button gets, at device pixel ratios 1, 1.5 and 2: only
// its own colours (no edge blended into a neighbour), the paper inside an outline, and the plus
// in the very middle, the same mirrored either way.
TEST(NewMemoImage, CrispAndCentredAtEverySize) {
    const QRgb paper = qRgb(255, 255, 160), edge = qRgb(0, 0, 0), plus = qRgb(0, 0, 128);
    for (int side : {7, 11, 16, 17, 22, 25, 26, 34, 51, 64}) {
        SCOPED_TRACE(side);
        const QImage img = platform::NewMemoImage(side);
        ASSERT_EQ(img.size(), QSize(side, side));
        int paperPixels = 0, plusPixels = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb c = img.pixel(x, y);
                if (qAlpha(c) == 0) continue;
                ASSERT_EQ(qAlpha(c), 255) << x << "," << y;
                const QRgb opaque = c | 0xFF000000u;
                ASSERT_TRUE(opaque == paper || opaque == edge || opaque == plus) << x << "," << y;
                paperPixels += opaque == paper;
                plusPixels += opaque == plus;
                EXPECT_EQ(c, img.pixel(side - 1 - x, y)) << x << "," << y;
                EXPECT_EQ(c, img.pixel(x, side - 1 - y)) << x << "," << y;
            }
        EXPECT_GT(paperPixels, 0);
        EXPECT_GT(plusPixels, 0);
        EXPECT_EQ(img.pixel(side / 2, side / 2) | 0xFF000000u, plus);
        // Four arms: the plus reaches out from the middle further than its own stroke.
        int arm = 0;
        while (side / 2 + arm < side && (img.pixel(side / 2 + arm, side / 2) | 0xFF000000u) == plus) ++arm;
        int stroke = 0;
        for (int y = 0; y < side; ++y) stroke += (img.pixel(side / 2 + arm - 1, y) | 0xFF000000u) == plus;
        EXPECT_GT(arm * 2, stroke) << "arm " << arm << " stroke " << stroke;
    }
}

TEST(NewMemoIcon, DrawsEachRequestAtItsOwnDevicePixels) {
    fusen_test::ensureQtApp();
    const QIcon icon = platform::NewMemoIcon();
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(dpr);
        const QPixmap p = icon.pixmap(QSize(13, 13), dpr);
        EXPECT_EQ(p.devicePixelRatio(), dpr);
        // Drawn at the device pixels asked for, not scaled from another size.
        EXPECT_NEAR(p.width(), 13 * dpr, 1.0);
        EXPECT_EQ(p.toImage().convertToFormat(QImage::Format_ARGB32), platform::NewMemoImage(p.width()));
    }
}

}  // namespace

#include "platform/qt/program_icon.h"

#include <QPixmap>
#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// One character per pixel, each naming a colour of the 16-colour palette.
constexpr const char* kPicture[32] = {
    "................................", "................................", "...............rr...............",
    "..............rRRr..............", "..............rRRr..............", "...............rr...............",
    "....kkkkkkkkkkkkkkkkkkkkkkk.....", "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....",
    "....kYYbbbbbbbbbbbbbbbbYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYbbbbbbbbbbbbbbYYYYYkg....",
    "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYbbbbbbbbbbbbbbbbbYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....",
    "....kYYbbbbbbbbbYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....",
    "....kYYrrrrrYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYYkg....",
    "....kYYYYYYYYYYYYYYYYYYYYYkg....", "....kYYYYYYYYYYYYYYYYYYYYkkg....", "....kYYYYYYYYYYYYYYYYYYYkykg....",
    "....kYYYYYYYYYYYYYYYYYYkyykg....", "....kYYYYYYYYYYYYYYYYYkyyykg....", "....kkkkkkkkkkkkkkkkkkkkkkkg....",
    ".....ggggggggggggggggggggggg....", "................................", "................................",
    "................................", "................................",
};

QRgb colourOf(char c) {
    switch (c) {
        case 'k':
            return qRgb(0, 0, 0);
        case 'g':
            return qRgb(128, 128, 128);
        case 'Y':
            return qRgb(255, 255, 0);
        case 'y':
            return qRgb(128, 128, 0);
        case 'b':
            return qRgb(0, 0, 128);
        case 'r':
            return qRgb(128, 0, 0);
        case 'R':
            return qRgb(255, 0, 0);
        default:
            return qRgba(0, 0, 0, 0);
    }
}

}  // namespace

QImage ProgramIconImage() {
    QImage img(kProgramIconSize, kProgramIconSize, QImage::Format_ARGB32);
    for (int y = 0; y < kProgramIconSize; ++y)
        for (int x = 0; x < kProgramIconSize; ++x) img.setPixel(x, y, colourOf(kPicture[y][x]));
    return img;
}

QImage ProgramIconImage(int size) {
    const QImage source = ProgramIconImage();
    constexpr int n = kProgramIconSize;
    if (size == n) return source;
    QImage img(size, size, QImage::Format_ARGB32);
    // In units where a drawn pixel is `size` long and a target pixel `n` long, every overlap is
    // a whole number, so the averages are exact. Colours are averaged weighted by their alpha,
    // so a transparent neighbour does not darken an edge.
    auto overlap = [size](int target, int drawn) {
        const int lo = std::max(target * n, drawn * size), hi = std::min((target + 1) * n, (drawn + 1) * size);
        return std::max(0, hi - lo);
    };
    for (int ty = 0; ty < size; ++ty) {
        const int y0 = ty * n / size, y1 = std::min(n - 1, ((ty + 1) * n - 1) / size);
        for (int tx = 0; tx < size; ++tx) {
            const int x0 = tx * n / size, x1 = std::min(n - 1, ((tx + 1) * n - 1) / size);
            std::int64_t a = 0, r = 0, g = 0, b = 0;
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx) {
                    const std::int64_t w = std::int64_t(overlap(tx, sx)) * overlap(ty, sy);
                    const QRgb c = source.pixel(sx, sy);
                    const std::int64_t wa = w * qAlpha(c);
                    a += wa;
                    r += wa * qRed(c);
                    g += wa * qGreen(c);
                    b += wa * qBlue(c);
                }
            const std::int64_t area = std::int64_t(n) * n;
            const int alpha = int((a + area / 2) / area);
            if (alpha == 0) {
                img.setPixel(tx, ty, qRgba(0, 0, 0, 0));
                continue;
            }
            img.setPixel(tx, ty, qRgba(int((r + a / 2) / a), int((g + a / 2) / a), int((b + a / 2) / a), alpha));
        }
    }
    return img;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, kProgramIconSize, 48, 64}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

}  // namespace platform

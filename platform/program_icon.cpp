/*
 * Draws the icon from a text picture compiled into the program, so no image file is read at run
 * time: each character becomes a colour, the colours fill an image, and the image is wrapped as an
 * icon.
 */
#include "platform/program_icon.h"

#include <QPixmap>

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

// Case matters: 'Y' is full yellow, 'y' its half-bright shade. qRgb makes these colours fully
// opaque.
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
        // The '.' of the background lands here, as would a mistyped character: alpha 0 leaves the
        // pixel transparent.
        default:
            return qRgba(0, 0, 0, 0);
    }
}

}  // namespace

QImage ProgramIconImage() {
    // The format keeps the alpha that the background needs. A new QImage has undefined pixels, so
    // the loops must set all 32 by 32.
    QImage img(32, 32, QImage::Format_ARGB32);
    // The row comes first in the picture: x = 15, y = 2 reads 'r' and gives (128, 0, 0).
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) img.setPixel(x, y, colourOf(kPicture[y][x]));
    return img;
}

// QPixmap needs a QGuiApplication to exist already; the plain image above does not.
QIcon ProgramIcon() { return QIcon(QPixmap::fromImage(ProgramIconImage())); }

}  // namespace platform

// The program icon: a yellow sticky note with a red pin, 32 by 32 pixels in the 16 colours of the
// classic palette. The bar carries it, the task bar shows it, the about box will show it, and the
// desktop's launcher shows it rendered at its sizes.
#pragma once

#include <QIcon>
#include <QImage>

namespace platform {

inline constexpr int kProgramIconSize = 32;  // the size it is drawn at

// The icon at its own size.
QImage ProgramIconImage();
// The icon at `size` × `size` pixels (ARGB32): each pixel is the average of the part of the drawing
// it covers, so whole multiples keep the pixels crisp and other sizes blend only at the edges
// of the drawing's pixels. The desktop's icons of every size are rendered from this.
QImage ProgramIconImage(int size);
// The icon as windows carry it, in the sizes a window manager or task bar picks from.
QIcon ProgramIcon();

// The picture of the new-memo button: a yellow memo with a plus sign, drawn for the pixels it
// gets, so that it stays crisp at every size and device pixel ratio (every edge on a whole
// pixel, no blended colours). `side` is in device pixels.
QImage NewMemoImage(int side);
// The picture as a button carries it: each size it is asked for is drawn anew.
QIcon NewMemoIcon();

}  // namespace platform

// The frame painters of the program's windows (the memo windows, the bar, the editor) and the
// shades of a window's background they draw with.
#pragma once

#include <cstdint>

#include "forms/host_window.h"

class QPainter;
class QWidget;

namespace forms {

// The window's background shade: n = 1 each of red, green, blue minus 100 (floor 0), any other n
// plus 100 (cap 255). The high byte of the background colour is ignored.
std::uint32_t ShadeColor(const HostWindow& window, int n);
std::uint32_t ShadeColor(std::uint32_t backColor, int n);

// One-pixel border: bottom and right edges in A, top and left edges in B. Pixel units on
// `painter`, which paints on `window`.
void DrawBorder(QPainter& painter, const HostWindow& window, std::uint32_t a, std::uint32_t b);

// Bevelled frame: `bevel` sunken rings inside, `middle` light grey rings, `bevel` raised rings
// outside, the outermost ring on the window edge.
void DrawBevel(QPainter& painter, const QWidget& window, int bevel, int middle);

}  // namespace forms

// The window operations the memo windows share with the control bar: the drag protocol and
// keeping a window on a screen. (The colour shades and frame painters are forms/painting.h.)
#pragma once

#include <cstdint>
#include <string_view>

#include "core/program.h"
#include "forms/host_window.h"

namespace memowindow {

// The one drag of the program: only one element can hold the mouse at a time, so the bar and
// the memo windows share it. Created once beside the Program and handed to every window.
struct DragState {
    std::int16_t dragging = 0;          // -1 while a drag is in progress
    float pressX = 0, pressY = 0;       // twips, in the pressed element's coordinates
    float startLeft = 0, startTop = 0;  // twips, the window's position at the press
};

enum class DragPhase { Press = 1, Move = 2, Release = 3 };

// Phase 1 starts a drag (move pointer, remember press and window position); 2 moves the window
// so the pointer keeps its place on it; 3 ends it: default pointer, data-changed flag set to 1
// when the window ended elsewhere, then KeepOnScreen. Phases 2 and 3 do nothing without a drag.
void DragWindow(core::Program& program, DragState& drag, forms::HostWindow& window, DragPhase phase, float x, float y);

// Pulls the window inside the screen it lies mostly on (each axis once, the left or top edge
// first, so a window larger than the screen keeps its right or bottom edge on the screen); a
// window on no screen goes to the nearest one.
void KeepOnScreen(forms::HostWindow& window);

}  // namespace memowindow

// What the program's windows ask of the window manager: never minimised or maximised, out of the
// task bar, and "always on top" switched on a window that stays the same window. The requests are
// made on X11 (platform/x11/window_state.cpp, through Qt's X connection); on another window system
// only what Qt's window flags and states give.
#pragma once

class QWidget;

namespace platform {

// Tells the window manager that the window may be moved and closed, but neither minimised,
// maximised nor resized (Motif functions, which most window managers turn into their allowed
// actions). Only for the memo windows: openbox takes the move away from a normal window that
// says so, and the bar, in the task bar, stays within reach anyway. Nothing on another window
// system. Set at each show: a window manager reads it as the window is mapped.
void RefuseMinimiseAndMaximise(QWidget& window);

// Tells the window manager the window's size is its only size (equal minimum and maximum size
// hints), so that it neither resizes nor maximises it; the program itself still sizes it. Set at
// each show and each size change of a window.
void PinWindowSize(QWidget& window);

// Marks a window as a small utility window beside the main one (_NET_WM_WINDOW_TYPE_UTILITY),
// which window managers do not minimise or maximise, without making it transient for the main
// window (it would then be kept above it). Set at each show, before the window is mapped.
void MarkAsUtilityWindow(QWidget& window);

// Takes a window out of the program's window group (WM_HINTS window_group, which Qt sets to its
// client leader for every window): window managers keep a group's utility windows with the
// group, so a memo would be lifted above every other program with a control bar kept above
// them, and over the bar too. A window of its own group stays in the ordinary layer. Set at each
// show, before the window is mapped.
void LeaveProgramGroup(QWidget& window);

// True under a window manager that puts every managed window at one place of its own choosing
// for the X side, whatever the window asks (Weston's X window manager with Xwayland: all at
// 32, 32, so that Xwayland hands a click on any memo to the topmost one). Such a window manager
// places only windows that bypass it where they ask.
bool WindowManagerIgnoresPlaces();

// Keeps a window out of every task bar and pager (_NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER).
// Set while the window is still unmapped, each time it is shown, because a window manager drops
// the state of a withdrawn window; Qt adds its own states to those it finds.
void KeepOutOfTaskBar(QWidget& window);

// Puts a window that a window manager minimised, maximised or made full-screen anyway back into
// its normal state. True when it was in another state (its place and size then need setting
// again).
bool RestoreNormalState(QWidget& window);

// Keeps a top-level window above the others or not. A shown X11 window changes its state through
// the window manager (_NET_WM_STATE_ABOVE) and stays the same window, with its place and its task
// bar entry; a window not shown yet, or another window system, takes the window flag.
void SetKeptAbove(QWidget& window, bool above);

}  // namespace platform

// The program's X connection and the atoms it names, each asked of the X server once: a name's
// atom never changes while the server runs, and every question is a round trip, which at 30 memo
// windows shown at start-up adds up.
#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <vector>

namespace platform {

// The connection Qt's X11 window system uses; null on another window system (offscreen, Wayland).
xcb_connection_t* X11Connection();

// The atoms of `names`, in their order, the names not asked for before asked all at once.
// XCB_ATOM_NONE for a name the server gave no atom for (asked again next time).
std::vector<xcb_atom_t> X11Atoms(xcb_connection_t* c, std::initializer_list<const char*> names);
xcb_atom_t X11Atom(xcb_connection_t* c, const char* name);

}  // namespace platform

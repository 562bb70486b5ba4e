/*
 * Steers how the window manager treats a top-level window: which controls it offers, how it lists
 * and groups the window, and whether it keeps it above the others. Size limits and normal state go
 * through Qt; the rest talks to the X server over the connection from X11Connection, and without
 * one, or without FUSEN_HAVE_XCB, is left undone or falls back to Qt. Properties are written
 * against winId(), which creates the native window if there is none yet. Writes end with a flush,
 * since xcb otherwise keeps requests in its buffer.
 */
#include "platform/qt/window_state.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef FUSEN_HAVE_XCB
#include "platform/x11/x11_atoms.h"
#endif

namespace platform {
namespace {

#ifdef FUSEN_HAVE_XCB
// Waits for the server's answer. XCB_WINDOW_NONE when the query fails, as for a window already
// destroyed, which SetKeptAbove takes as a reason to go through Qt.
xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t w) {
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!r) return XCB_WINDOW_NONE;
    const xcb_window_t root = r->root;
    std::free(r);
    return root;
}
#endif

}  // namespace

void RefuseMinimiseAndMaximise([[maybe_unused]] QWidget& window) {
#ifdef FUSEN_HAVE_XCB
    xcb_connection_t* c = X11Connection();
    if (!c || !window.isWindow()) return;
    const xcb_atom_t hints = X11Atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE) return;
    // flags (functions and decorations given), functions, decorations, input mode, status.
    constexpr std::uint32_t kFunctionsGiven = 1, kDecorationsGiven = 2;
    constexpr std::uint32_t kMove = 4, kClose = 32;
    // Gives {3, 36, 0, 0, 0}: move and close are the functions allowed, so resizing goes along
    // with minimising and maximising. The decorations are given too, as none; without their flag
    // that zero would not count.
    const std::uint32_t value[5] = {kFunctionsGiven | kDecorationsGiven, kMove | kClose, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints, 32, 5,
                        value);
    xcb_flush(c);
#endif
}

// Equal minimum and maximum leave no size to choose. The limits do not follow a later resize: call
// again to pin the new size.
void PinWindowSize(QWidget& window) {
    QWindow* handle = window.isWindow() ? window.windowHandle() : nullptr;
    if (!handle) return;  // not created yet: the next show pins it
    // Only the window system's hints: the widget keeps no limits of its own, so a size the window
    // system imposes anyway is taken as it comes.
    handle->setMinimumSize(window.size());
    handle->setMaximumSize(window.size());
}

void MarkAsUtilityWindow([[maybe_unused]] QWidget& window) {
#ifdef FUSEN_HAVE_XCB
    xcb_connection_t* c = X11Connection();
    if (!c || !window.isWindow()) return;
    const std::vector<xcb_atom_t> atoms =
        X11Atoms(c, {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_NORMAL"});
    if (std::find(atoms.begin(), atoms.end(), XCB_ATOM_NONE) != atoms.end()) return;
    // The value is the two atoms after the name, in order of preference: a window manager that
    // does not know the utility type takes the normal one. The order of the list above therefore
    // matters.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atoms[0], XCB_ATOM_ATOM,
                        32, 2, &atoms[1]);
    xcb_flush(c);
#endif
}

// Makes the window the leader of its own group, so that a window manager grouping by leader does
// not put it with the program's other windows.
void LeaveProgramGroup([[maybe_unused]] QWidget& window) {
#ifdef FUSEN_HAVE_XCB
    xcb_connection_t* c = X11Connection();
    if (!c || !window.isWindow()) return;
    const auto w = static_cast<xcb_window_t>(window.winId());
    // WM_HINTS: flags, input, initial state, icon pixmap, icon window, icon x, icon y, icon mask,
    // window group. The other fields stay as Qt wrote them.
    constexpr std::uint32_t kWindowGroupHint = 1u << 6;
    std::uint32_t hints[9] = {};
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    if (r) {
        // Counts 32-bit fields, not bytes: a 32-byte value gives 8, and the window group stays 0.
        // A missing property gives 0 and leaves all the hints zero.
        const int n = std::min(9, xcb_get_property_value_length(r) / 4);
        const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        std::copy(value, value + std::max(n, 0), hints);
        std::free(r);
    }
    if ((hints[0] & kWindowGroupHint) && hints[8] == w) return;
    // Added to the flags read, since they say which of the other fields count.
    hints[0] |= kWindowGroupHint;
    hints[8] = w;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    xcb_flush(c);
#endif
}

// Recognises the window manager by name: the root window's property leads to a window of the
// manager's own, and that one carries the name. Whatever cannot be read counts as no.
bool WindowManagerIgnoresPlaces() {
#ifdef FUSEN_HAVE_XCB
    xcb_connection_t* c = X11Connection();
    if (!c) return false;
    const std::vector<xcb_atom_t> atoms = X11Atoms(c, {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"});
    if (std::find(atoms.begin(), atoms.end(), XCB_ATOM_NONE) != atoms.end()) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem) return false;
    // An empty string stands for a failed request as well as for a missing property. The length is
    // in 32-bit units, so at most 256 bytes come back.
    auto readProperty = [c](xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
        std::string value;
        xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 64), nullptr);
        if (!r) return value;
        const int n = xcb_get_property_value_length(r);
        if (n > 0) value.assign(static_cast<const char*>(xcb_get_property_value(r)), static_cast<std::size_t>(n));
        std::free(r);
        return value;
    };
    const std::string check = readProperty(screens.data->root, atoms[0], XCB_ATOM_WINDOW);
    // A window id is exactly one 32-bit value; a missing property fails here.
    if (check.size() != 4) return false;
    xcb_window_t wm = 0;
    std::memcpy(&wm, check.data(), sizeof wm);
    return readProperty(wm, atoms[1], atoms[2]) == "Weston WM";
#else
    return false;
#endif
}

// Clears only these three states, so maximised and active becomes active. True tells the caller
// that there was something to clear.
bool RestoreNormalState(QWidget& window) {
    constexpr Qt::WindowStates kOther = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!(window.windowState() & kOther)) return false;
    window.setWindowState(window.windowState() & ~kOther);
    return true;
}

void SetKeptAbove(QWidget& window, bool above) {
    const Qt::WindowFlags flags =
        above ? window.windowFlags() | Qt::WindowStaysOnTopHint : window.windowFlags() & ~Qt::WindowStaysOnTopHint;
    if (flags == window.windowFlags()) return;
#ifdef FUSEN_HAVE_XCB
    xcb_connection_t* c = X11Connection();
    if (c && window.isVisible() && window.windowHandle()) {
        // Changing the flag would make Qt destroy and recreate the X window: its task bar entry
        // would go and come back. Ask the window manager instead, and only record the flag.
        const auto wid = static_cast<xcb_window_t>(window.winId());
        const std::vector<xcb_atom_t> atoms = X11Atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_ABOVE"});
        const xcb_atom_t state = atoms[0];
        const xcb_atom_t aboveAtom = atoms[1];
        const xcb_window_t root = rootOf(c, wid);
        if (state != XCB_ATOM_NONE && aboveAtom != XCB_ATOM_NONE && root != XCB_WINDOW_NONE) {
            // Zeroed, so the unset data32[2] names no second state to change.
            xcb_client_message_event_t ev{};
            ev.response_type = XCB_CLIENT_MESSAGE;
            ev.format = 32;
            ev.window = wid;
            ev.type = state;
            ev.data.data32[0] = above ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
            ev.data.data32[1] = aboveAtom;
            ev.data.data32[3] = 1;  // from a normal application
            // Sent to the root with these masks because the window manager listens there for
            // requests about top-level windows.
            xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&ev));
            xcb_flush(c);
            // Records the flags in the widget without touching the native window, then in its
            // QWindow, so that the two agree and the comparison at the top holds on the next call.
            window.overrideWindowFlags(flags);
            window.windowHandle()->setFlags(flags);
            return;
        }
    }
#endif
    // For a window not yet visible, or when the message could not be sent. Qt hides a widget whose
    // flags change this way: one that was visible must be shown again.
    window.setWindowFlags(flags);
}

void KeepOutOfTaskBar([[maybe_unused]] QWidget& w) {
#ifdef FUSEN_HAVE_XCB
    xcb_connection_t* c = X11Connection();
    if (!c) return;  // another window system (offscreen, Wayland)
    const auto wid = static_cast<xcb_window_t>(w.winId());
    const std::vector<xcb_atom_t> atoms =
        X11Atoms(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    if (std::find(atoms.begin(), atoms.end(), XCB_ATOM_NONE) != atoms.end()) return;
    std::vector<xcb_atom_t> state;
    auto cookie = xcb_get_property(c, 0, wid, atoms[0], XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr)) {
        // A missing property has no type, so the list stays empty and both atoms are added.
        if (r->type == XCB_ATOM_ATOM && r->format == 32) {
            const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            state.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    bool changed = false;
    for (int i = 1; i < 3; ++i)
        if (std::find(state.begin(), state.end(), atoms[i]) == state.end()) {
            state.push_back(atoms[i]);
            changed = true;
        }
    if (!changed) return;
    // Replaces the whole list, which is why it was read first: with "above" and "skip task bar"
    // present, three atoms go back and "above" survives.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wid, atoms[0], XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(state.size()), state.data());
    xcb_flush(c);
#endif
}

}  // namespace platform

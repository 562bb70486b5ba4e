#include "platform/qt/window_state.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#ifdef FUSEN_HAVE_XCB
#include "platform/x11/x11_atoms.h"
#endif

namespace platform {
namespace {

#ifdef FUSEN_HAVE_XCB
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
    const std::uint32_t value[5] = {kFunctionsGiven | kDecorationsGiven, kMove | kClose, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints, 32, 5,
                        value);
    xcb_flush(c);
#endif
}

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
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atoms[0], XCB_ATOM_ATOM,
                        32, 2, &atoms[1]);
    xcb_flush(c);
#endif
}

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
            xcb_client_message_event_t ev{};
            ev.response_type = XCB_CLIENT_MESSAGE;
            ev.format = 32;
            ev.window = wid;
            ev.type = state;
            ev.data.data32[0] = above ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
            ev.data.data32[1] = aboveAtom;
            ev.data.data32[3] = 1;  // from a normal application
            xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&ev));
            xcb_flush(c);
            window.overrideWindowFlags(flags);
            window.windowHandle()->setFlags(flags);
            return;
        }
    }
#endif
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
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wid, atoms[0], XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(state.size()), state.data());
    xcb_flush(c);
#endif
}

}  // namespace platform

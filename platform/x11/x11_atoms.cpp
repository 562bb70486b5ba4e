#include "platform/x11/x11_atoms.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace platform {

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::vector<xcb_atom_t> X11Atoms(xcb_connection_t* c, std::initializer_list<const char*> names) {
    // A cache of the server's answers, not state of the run: it changes nothing the program does.
    // Only the GUI thread talks to the window system. Atoms belong to one server: another
    // connection starts afresh.
    static xcb_connection_t* knownFor = nullptr;
    static std::map<std::string, xcb_atom_t, std::less<>> known;
    if (c != knownFor) {
        known.clear();
        knownFor = c;
    }
    std::vector<xcb_intern_atom_cookie_t> asked;
    std::vector<const char*> askedNames;
    for (const char* name : names)
        if (!known.contains(name)) {
            asked.push_back(xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
            askedNames.push_back(name);
        }
    for (std::size_t i = 0; i < asked.size(); ++i) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, asked[i], nullptr);
        if (!r) continue;
        if (r->atom != XCB_ATOM_NONE) known.emplace(askedNames[i], r->atom);
        std::free(r);
    }
    std::vector<xcb_atom_t> atoms;
    atoms.reserve(names.size());
    for (const char* name : names) {
        const auto it = known.find(name);
        atoms.push_back(it == known.end() ? xcb_atom_t{XCB_ATOM_NONE} : it->second);
    }
    return atoms;
}

xcb_atom_t X11Atom(xcb_connection_t* c, const char* name) { return X11Atoms(c, {name}).front(); }

}  // namespace platform

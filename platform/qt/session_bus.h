// The desktop session's message bus, used by the input methods and by the accessibility of the
// windows. Where the session has none, the program must not start one: asked for the session bus
// without an address, the D-Bus library runs dbus-launch on the X display, and that bus and its
// launcher outlive the program. Qt asks from several places of its own (the accessibility bridge,
// the platform theme, input-context plugins), so the address is settled before Qt starts.
#pragma once

#include <string>

namespace platform {

// The address of no bus: a socket that cannot exist (a path below a file), so that a client
// fails to connect at once. D-Bus takes an empty address for an unset one, and launches a bus.
inline constexpr const char* kNoSessionBus = "unix:path=/dev/null/no-session-bus";

// What DBUS_SESSION_BUS_ADDRESS must be for a run: the address given (`given`, null when the
// variable is unset) when it is not empty; else the user's bus socket of `runtimeDir` when
// `userBusExists`; else kNoSessionBus.
std::string SessionBusAddress(const char* given, const char* runtimeDir, bool userBusExists);

// Sets DBUS_SESSION_BUS_ADDRESS for this process as SessionBusAddress says. Call before the
// QApplication exists.
void SettleSessionBusAddress();

// Whether the session has a bus to talk to (an address, not kNoSessionBus). Without one the
// session bus is never asked for.
bool HasSessionBus();

}  // namespace platform

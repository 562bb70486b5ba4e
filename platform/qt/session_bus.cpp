#include "platform/qt/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

namespace platform {

std::string SessionBusAddress(const char* given, const char* runtimeDir, bool userBusExists) {
    if (given && *given) return given;
    // The bus a systemd user session keeps at a fixed place: the D-Bus library finds it itself
    // when the variable is unset, so it is a bus of the session, not one to be started.
    if (runtimeDir && *runtimeDir && userBusExists) return std::string("unix:path=") + runtimeDir + "/bus";
    return kNoSessionBus;
}

void SettleSessionBusAddress() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    bool userBus = false;
    if (runtimeDir && *runtimeDir) {
        struct stat st {};
        userBus = ::stat((std::string(runtimeDir) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
    }
    const std::string address = SessionBusAddress(std::getenv("DBUS_SESSION_BUS_ADDRESS"), runtimeDir, userBus);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

bool HasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && *address && std::string_view(address) != kNoSessionBus;
}

}  // namespace platform

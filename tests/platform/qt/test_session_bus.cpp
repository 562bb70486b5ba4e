// Which session bus a run talks to: the one given, the user's bus of a systemd session, or none,
// never an address that makes D-Bus launch one.
#include <gtest/gtest.h>

#include "platform/qt/session_bus.h"

namespace {

TEST(SessionBusAddress, IsTheGivenOneTheUsersBusOrNone) {
    struct Case {
        const char* given;
        const char* runtimeDir;
        bool userBusExists;
        std::string expected;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", "/run/user/1000", true, "unix:path=/run/user/1000/bus"},
        {"unix:abstract=/tmp/dbus-x", "/run/user/1000", false, "unix:abstract=/tmp/dbus-x"},
        {nullptr, "/run/user/1000", true, "unix:path=/run/user/1000/bus"},
        {"", "/run/user/1000", true, "unix:path=/run/user/1000/bus"},
        // Unset or empty without a user bus: none. Either would make D-Bus launch one.
        {nullptr, "/run/user/1000", false, platform::kNoSessionBus},
        {"", "/run/user/1000", false, platform::kNoSessionBus},
        {nullptr, nullptr, false, platform::kNoSessionBus},
        {nullptr, "", true, platform::kNoSessionBus},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SessionBusAddress(c.given, c.runtimeDir, c.userBusExists), c.expected)
            << (c.given ? c.given : "(unset)") << " / " << (c.runtimeDir ? c.runtimeDir : "(unset)") << " / "
            << c.userBusExists;
}

}  // namespace

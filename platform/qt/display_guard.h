// Building the QApplication without a display to reach: Qt writes several lines about platform
// plugins and aborts, which leaves a core dump. While a DisplayGuard lives, Qt's messages are
// held back; a fatal one ends the program with one line of its own and status 1 instead, and the
// held messages are passed on as usual when the guard goes.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The line for a display that could not be opened: the platform (QT_QPA_PLATFORM or -platform,
// empty for X11) and the display (-display or DISPLAY) the program was given.
std::string NoDisplayLine(std::string_view platformName, std::string_view display);

class DisplayGuard {
public:
    // Reads the platform and the display from the arguments Qt will read them from.
    DisplayGuard(int argc, char** argv);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace platform

// What an end-to-end test reads off the screen: a window by its caption, and the pixels of a part
// of the screen.
#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "tests/app/e2e_fixture.h"

namespace fusen_test {

// The first window captioned as `pattern` says, once it is there (shown) or gone (!shown).
inline std::optional<WindowBox> waitForWindowNamed(const std::string& pattern, bool shown,
                                                   std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        const auto boxes = windowsNamed(pattern);
        if (shown && !boxes.empty()) return boxes.front();
        if (!shown && boxes.empty()) return std::nullopt;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    const auto boxes = windowsNamed(pattern);
    return boxes.empty() ? std::nullopt : std::optional<WindowBox>(boxes.front());
}

// How many pixels of a part of the screen pass `test` (red, green, blue).
inline int countPixels(int x, int y, int width, int height, const std::function<bool(int, int, int)>& test) {
    std::istringstream out(run("import -window root -crop " + std::to_string(width) + "x" + std::to_string(height) +
                               "+" + std::to_string(x) + "+" + std::to_string(y) + " -depth 8 txt:- 2>/dev/null"));
    int n = 0;
    std::string line;
    while (std::getline(out, line)) {
        const auto hash = line.find('#');
        if (line.empty() || line[0] == '#' || hash == std::string::npos || hash + 7 > line.size()) continue;
        const long rgb = std::strtol(line.substr(hash + 1, 6).c_str(), nullptr, 16);
        if (test(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF))) ++n;
    }
    return n;
}

inline std::function<bool(int, int, int)> isColour(int r, int g, int b) {
    return [=](int pr, int pg, int pb) { return pr == r && pg == g && pb == b; };
}

}  // namespace fusen_test

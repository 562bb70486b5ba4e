#include "settings/font_size_rule.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace settings {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Halves to the even neighbour, whatever the rounding mode of the floating-point unit.
double roundHalfEven(double v) {
    const double lower = std::floor(v);
    const double fraction = v - lower;
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace

std::optional<std::int16_t> FontSizeFromBox(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // The number is copied out (a leading zero makes "." and "" read as 0) and read by a routine
    // that knows no locale.
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    number += '0';
    while (i < text.size() && isDigit(text[i])) number += text[i++];
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && isDigit(text[i])) number += text[i++];
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    const double n = roundHalfEven(value);
    if (n > 7 && n < 100) return static_cast<std::int16_t>(n);
    return std::nullopt;
}

}  // namespace settings

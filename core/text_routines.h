// Small text routines shared by the windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The text without its trailing blanks, carriage returns and line feeds. Works on bytes: the
// second byte of a Shift-JIS character is never one of the three.
std::string TrimTrailing(std::string_view text);

// The standard font sizes in points, two digits a size.
inline constexpr std::string_view kFontSizeText = "08091011121416182022242628364872";

// The standard sizes as the lists show them: "8", "9", "10" … "72".
std::vector<std::string> FontSizeItems();

}  // namespace core

// The program's name and version: every caption, message box and version text takes them from here.
#pragma once

#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kTitleUtf8 = "ﾌｾﾝﾊﾞﾝ";
inline constexpr std::string_view kVersionUtf8 = "2.7";

// The title in Shift-JIS, as the program's texts hold it.
const std::string& ProgramTitle();
// The name with the version as the about box shows it: "ﾌｾﾝﾊﾞﾝ  Ver2.7" (two blanks), Shift-JIS.
const std::string& VersionText();

}  // namespace core

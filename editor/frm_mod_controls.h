// The controls of the memo editor FrmMod: its design as one table (twips, the calendar panel right
// of Line1), and the calendar grid laid out from its first heading and day cell when the window
// loads.
#pragma once

#include <string_view>
#include <vector>

#include "core/screen_metrics.h"
#include "forms/controls/control_table.h"

namespace editor {

inline constexpr std::string_view kDesignFont = "ＭＳ ゴシック";
inline constexpr double kDesignPoints = 9;
// The phrase lists' heights, set as the window loads so that both end on the same line.
inline constexpr int kList0Height = 4755;
inline constexpr int kList1Height = 1500;

// Every control of the window, the calendar grid included.
std::vector<forms::ControlSpec> FrmModControls(const core::ScreenMetrics& metrics);

}  // namespace editor

// The items of the control bar's two popup menus (the control-bar menu and the memo menu), as the
// table the hidden menu window builds them from.
#pragma once

#include <vector>

#include "forms/menu_table.h"

namespace controlbar {

// The menu bar of the hidden window: control-bar menu first, memo menu second.
const std::vector<forms::MenuSpec>& BarMenuItems();

}  // namespace controlbar

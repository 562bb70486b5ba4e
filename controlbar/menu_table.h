// The two popup menus of the hidden menu window, as the table of their items.
#pragma once

#include <vector>

#include "forms/menu_table.h"

namespace controlbar {

// The menu bar of the hidden window: control-bar menu first, memo menu second.
const std::vector<forms::MenuSpec>& MenuBar();

}  // namespace controlbar

// The menu bar of the memo editor, as the table of its menus and items.
#pragma once

#include <vector>

#include "forms/menu_table.h"

namespace editor {

// Edit, Font, Options, Help.
const std::vector<forms::MenuSpec>& FrmModMenus();

}  // namespace editor

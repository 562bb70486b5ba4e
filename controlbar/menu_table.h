// The two popup menus of the hidden menu window, as the table of their items.
#pragma once

#include <vector>

namespace controlbar {

struct MenuItemSpec {
    const char* name;     // handler name stem, e.g. "MnSeiretu"
    int index;            // index within a control array, -1 for none
    const char* caption;  // as designed: "&" marks an access key, "-" a separator
    bool checkable = false;
};

struct MenuSpec {
    const char* name;     // top-level entry, e.g. "MnStart"
    const char* caption;  // never shown: the entry only carries its submenu
    std::vector<MenuItemSpec> items;
};

// The menu bar of the hidden window: control-bar menu first, memo menu second.
const std::vector<MenuSpec>& MenuBar();

}  // namespace controlbar

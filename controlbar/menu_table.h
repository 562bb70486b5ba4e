// The two popup menus of the hidden menu window, as the table of their items.
#pragma once

#include <QString>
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

// A caption split for Qt: the text as the menu shows it (the first access key marked for Qt's
// underline, the other marks removed) and every access key in order.
struct AccessCaption {
    QString text;
    std::vector<QChar> keys;
};
AccessCaption SplitCaption(const QString& designed);

// The form of a typed key that the access keys are compared in: Latin letters in upper case,
// katakana of either width and hiragana as full-width katakana.
QChar FoldAccessKey(QChar c);

}  // namespace controlbar

// Menus from one table in code, for a window's popup menus and for its menu bar alike: each item
// with its handler name and index, its designed caption (both access keys marked with "&"), a
// check mark and a shortcut. The commands are a second table of handler name -> handler; an item
// whose name has no command is shown disabled, so a new command is one row.
#pragma once

#include <QKeySequence>
#include <QMenuBar>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/access_key_menu.h"

class QAction;
class QWidget;

namespace forms {

struct MenuItemSpec {
    std::string_view name;     // handler name stem, "MnSeiretu"
    int index = -1;            // member of a control array, -1 for none
    std::string_view caption;  // UTF-8, as designed: "&" marks an access key, "-" a separator
    bool checkable = false;
    std::string_view shortcut = {};  // portable key sequence text: "Ctrl+X"
};

struct MenuSpec {
    std::string_view name;     // "MnStart", "MnEdit"
    std::string_view caption;  // the menu bar's title with its access keys; a popup never shows it
    std::vector<MenuItemSpec> items;
};

// What an item runs: the handler of its name, given the item's index.
struct MenuCommand {
    std::string_view name;
    std::function<void(int index)> run;
};

// The menus of one window, built from their table.
class MenuSet {
public:
    // Creates one AccessKeyMenu per entry of `menus`, owned by `owner`. An item is enabled only
    // when `commands` has a row for its name. A command without an item is a programming error.
    MenuSet(std::span<const MenuSpec> menus, std::vector<MenuCommand> commands, QWidget* owner);

    AccessKeyMenu* menu(std::string_view name) const;
    // The item of a handler name and index, or null.
    QAction* item(std::string_view name, int index = -1) const;
    // Whether the item has a command.
    bool hasCommand(std::string_view name) const;

    // Runs the command of an item as choosing it does; nothing for a disabled item, a separator
    // or an action of another menu. True when a command ran.
    bool run(QAction* action) const;

    // A menu bar that carries every menu of the set, in table order, under its title. Alt with
    // either access key of a title opens that menu; the items answer both of theirs and their
    // shortcuts. A chosen item's command runs once its menu has closed. (Popup menus instead
    // run the item that exec() returns, through run().)
    QMenuBar* buildMenuBar(QWidget* parent);

private:
    struct Command {
        std::string name;
        int index;
    };
    struct Built {
        std::string name;
        QString designedCaption;
        AccessKeyMenu* menu;
    };
    std::vector<Built> menus_;
    std::map<std::pair<std::string, int>, QAction*, std::less<>> items_;
    std::map<QAction*, Command> commandOf_;
    std::map<std::string, std::function<void(int)>, std::less<>> commands_;
};

// A menu bar whose titles answer both access keys of their designed caption when typed with Alt
// (the Latin key through Qt's own mnemonic, the katakana key here, also as full-width katakana or
// hiragana).
class AccessKeyMenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;
    void addDesignedMenu(AccessKeyMenu* menu, const QString& designedCaption);
    // The menu that Alt with a typed text opens, or null.
    AccessKeyMenu* menuForKey(const QString& typed) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Keyed {
        AccessKeyMenu* menu;
        std::vector<QChar> keys;
    };
    std::vector<Keyed> keyed_;
    bool watching_ = false;
};

}  // namespace forms

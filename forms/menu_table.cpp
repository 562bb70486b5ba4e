/*
 * Builds menus from a table and ties their items to handlers through a name and an index. The
 * MenuSet constructor fills the lookup maps once, and the other methods only read them. A choice
 * made in a menu bar comes back as a queued signal to run(), which goes from action to name and
 * index, then to the handler. The bar also filters the application's events, so that Alt with a
 * non-Latin access key opens a menu whichever control has the focus.
 */
#include "forms/menu_table.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <stdexcept>

namespace forms {
namespace {

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Index 2 of "MnSeiretu" gives "MnSeiretu(2)"; a negative index leaves the bare name.
QString objectNameOf(const MenuItemSpec& item) {
    QString n = utf8(item.name);
    if (item.index >= 0) n += QStringLiteral("(%1)").arg(item.index);
    return n;
}

}  // namespace

MenuSet::MenuSet(std::span<const MenuSpec> menus, std::vector<MenuCommand> commands, QWidget* owner) {
    // Filled before the items, because hasCommand() below decides from this map whether each one
    // is enabled. Of two rows with the same name, the later wins.
    for (MenuCommand& c : commands) commands_[std::string(c.name)] = std::move(c.run);
    for (const MenuSpec& table : menus) {
        auto* menu = new AccessKeyMenu(owner);
        menu->setObjectName(utf8(table.name));
        menu->setDesignedTitle(utf8(table.caption));
        for (const MenuItemSpec& entry : table.items) {
            QAction* a = menu->addDesignedItem(utf8(entry.caption));
            // A separator enters neither map, so item() cannot find it and run() returns false for
            // it.
            if (a->isSeparator()) continue;
            a->setObjectName(objectNameOf(entry));
            a->setCheckable(entry.checkable);
            if (!entry.shortcut.empty()) {
                a->setShortcut(QKeySequence(utf8(entry.shortcut), QKeySequence::PortableText));
                a->setShortcutContext(Qt::WindowShortcut);
            }
            a->setEnabled(hasCommand(entry.name));
            items_[{std::string(entry.name), entry.index}] = a;
            commandOf_[a] = Command{std::string(entry.name), entry.index};
        }
        menus_.push_back(Built{std::string(table.name), utf8(table.caption), menu});
    }
    for (const auto& [name, run] : commands_) {
        bool used = false;
        // Only the name is compared, since items with different indexes share one command.
        for (const auto& [key, action] : items_) used = used || key.first == name;
        if (!used) throw std::logic_error("menu command " + name + " has no item");
    }
}

AccessKeyMenu* MenuSet::menu(std::string_view name) const {
    for (const Built& b : menus_)
        if (b.name == name) return b.menu;
    return nullptr;
}

QAction* MenuSet::item(std::string_view name, int index) const {
    auto it = items_.find(std::pair<std::string, int>(std::string(name), index));
    return it == items_.end() ? nullptr : it->second;
}

bool MenuSet::hasCommand(std::string_view name) const { return commands_.find(name) != commands_.end(); }

bool MenuSet::run(QAction* action) const {
    auto it = commandOf_.find(action);
    // The enabled state is read when the command is due, so an item disabled after its signal was
    // queued does nothing.
    if (it == commandOf_.end() || !action->isEnabled()) return false;
    auto command = commands_.find(it->second.name);
    if (command == commands_.end()) return false;
    command->second(it->second.index);
    return true;
}

QMenuBar* MenuSet::buildMenuBar(QWidget* parent) {
    auto* bar = new AccessKeyMenuBar(parent);
    for (const Built& b : menus_) bar->addDesignedMenu(b.menu, b.designedCaption);
    // The bar is the connection's context, so the connections end with it; the lambda holds this
    // set, which must outlive the bar.
    for (const auto& [action, command] : commandOf_)
        QObject::connect(
            action, &QAction::triggered, bar, [this, a = action] { run(a); }, Qt::QueuedConnection);
    return bar;
}

void AccessKeyMenuBar::addDesignedMenu(AccessKeyMenu* menu, const QString& designedCaption) {
    AccessCaption split = SplitCaption(designedCaption);
    menu->setDesignedTitle(designedCaption);
    addMenu(menu);
    keyed_.push_back({menu, split.keys});
    // Alt with a key reaches the focused control of the window, not the menu bar: watch the
    // window's key presses, as Qt's own mnemonics do.
    if (!watching_) {
        qApp->installEventFilter(this);
        watching_ = true;
    }
}

AccessKeyMenu* AccessKeyMenuBar::menuForKey(const QString& typed) const {
    if (typed.size() != 1) return nullptr;
    const QChar key = FoldAccessKey(typed[0]);
    for (const Keyed& k : keyed_) {
        // A disabled or hidden title is passed over, so a later menu with the same key can answer;
        // otherwise the first added wins.
        if (!k.menu->menuAction()->isEnabled() || !k.menu->menuAction()->isVisible()) continue;
        for (QChar c : k.keys)
            if (c == key) return k.menu;
    }
    return nullptr;
}

bool AccessKeyMenuBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isVisible()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Alt must be held without Ctrl or Meta; Shift makes no difference.
    if ((key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != Qt::AltModifier)
        return false;
    // Latin keys are Qt's own mnemonics; only the other key needs help.
    const QString typed = key->text();
    if (typed.isEmpty() || typed[0].unicode() < 0x80) return false;
    AccessKeyMenu* menu = menuForKey(typed);
    if (!menu) return false;
    // Opens the menu; returning true then keeps the key from the focused control.
    setActiveAction(menu->menuAction());
    return true;
}

}  // namespace forms

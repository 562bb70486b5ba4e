#include "forms/menu_accessibility.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenuBar>
#include <QPointer>

#include "forms/access_key_menu.h"

namespace forms {
namespace {

// The access-key menu that knows the item: its own item, or its title in a menu bar.
AccessKeyMenu* menuOf(const QAction* action) {
    if (auto* m = qobject_cast<AccessKeyMenu*>(action->parent()); m && m->knows(action)) return m;
    return nullptr;
}

// Where the item shows: its menu, or the menu bar that carries the menu's title.
QWidget* ownerOf(QAction* action) {
    AccessKeyMenu* m = menuOf(action);
    if (m && action == m->menuAction()) {
        for (QObject* o : action->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(o)) return bar;
    }
    return m;
}

QRect actionRect(QWidget* owner, QAction* action) {
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar->actionGeometry(action);
    if (auto* menu = qobject_cast<QMenu*>(owner)) return menu->actionGeometry(action);
    return {};
}

QAction* activeOf(QWidget* owner) {
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar->activeAction();
    if (auto* menu = qobject_cast<QMenu*>(owner)) return menu->activeAction();
    return nullptr;
}

// Qt's own view of a menu item is built by the menu directly and cannot be replaced; the menu's
// view below hands out this one instead, through the accessibility cache, so the events Qt
// sends for the menu's children (the highlighted item) reach it.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && menuOf(action_); }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QWidget* w = owner();
        return w ? w->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QAccessible::Role role() const override {
        if (action_->isSeparator()) return QAccessible::Separator;
        // Qt's AT-SPI bridge knows no check menu item and drops the checkable state: a toggle is a
        // check box in the menu, which a reader tells as a toggle with its state.
        return action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return menu()->spokenName(action_);
            case QAccessible::Accelerator:
                return menu()->spokenKeys(action_);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QWidget* w = owner();
        if (!w) return {};
        const QRect r = actionRect(w, action_);
        return QRect(w->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        QWidget* w = owner();
        if (!w || !w->isVisible() || !action_->isVisible()) s.invisible = true;
        if (action_->isSeparator() || !w) return s;
        s.focusable = true;
        if (activeOf(w) == action_) {
            s.focused = true;
            s.selected = true;
        }
        s.selectable = true;
        if (!action_->isEnabled()) s.disabled = true;
        if (action_->isCheckable()) s.checkable = true;
        if (action_->isChecked()) s.checked = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        if (action_->isSeparator() || !action_->isEnabled()) return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        if (name != pressAction() || !action_->isEnabled() || action_->isSeparator()) return;
        if (auto* bar = qobject_cast<QMenuBar*>(owner()))
            bar->setActiveAction(action_);  // opens the menu
        else
            menu()->choose(action_);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name != pressAction()) return {};
        // As a toolkit reports them: the key of the open menu, no key sequence, the shortcut.
        const QString shortcut = action_->shortcut().toString(QKeySequence::NativeText);
        if (shortcut.isEmpty()) return {menu()->spokenKeys(action_)};
        return {menu()->spokenKeys(action_), QString(), shortcut};
    }

private:
    AccessKeyMenu* menu() const { return menuOf(action_); }
    QWidget* owner() const { return ownerOf(action_); }
    QPointer<QAction> action_;
};

class AccessKeyMenuAccessible final : public QAccessibleWidget {
public:
    explicit AccessKeyMenuAccessible(AccessKeyMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> items = menu()->actions();
        if (index < 0 || index >= items.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(items[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        return static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* a = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return a ? QAccessible::queryAccessibleInterface(a) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        QAction* a = menu()->activeAction();
        return a ? QAccessible::queryAccessibleInterface(a) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        // A popup has no title on screen; its table title says which menu opened.
        if (t == QAccessible::Name) return menu()->spokenName(menu()->menuAction());
        return QAccessibleWidget::text(t);
    }

private:
    AccessKeyMenu* menu() const { return static_cast<AccessKeyMenu*>(object()); }
};

}  // namespace

QAccessibleInterface* MenuAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("forms::AccessKeyMenu"))
        if (auto* menu = qobject_cast<AccessKeyMenu*>(object)) return new AccessKeyMenuAccessible(menu);
    if (className == QLatin1String("QAction"))
        if (auto* action = qobject_cast<QAction*>(object); action && ownerOf(action))
            return new MenuItemAccessible(action);
    return nullptr;
}

}  // namespace forms

#include "controlbar/access_key_menu.h"

#include <QKeyEvent>

#include "controlbar/menu_table.h"

namespace controlbar {

QAction* AccessKeyMenu::addDesignedItem(const QString& designedCaption) {
    if (designedCaption == u"-") return addSeparator();
    AccessCaption split = SplitCaption(designedCaption);
    QAction* a = addAction(split.text);
    keyed_.push_back({a, split.keys});
    return a;
}

QAction* AccessKeyMenu::actionForKey(const QString& typed) const {
    if (typed.size() != 1) return nullptr;
    QChar key = FoldAccessKey(typed[0]);
    for (const Keyed& k : keyed_) {
        if (!k.action->isEnabled() || !k.action->isVisible()) continue;
        for (QChar c : k.keys)
            if (c == key) return k.action;
    }
    return nullptr;
}

void AccessKeyMenu::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QMenu::keyPressEvent(event);
        return;
    }
    if (QAction* a = actionForKey(event->text())) {
        // Choosing through the active item closes the menu the way a click does, so exec()
        // returns the item and a command never runs while its menu is still open.
        setActiveAction(a);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QMenu::keyPressEvent(&enter);
        return;
    }
    QMenu::keyPressEvent(event);
}

}  // namespace controlbar

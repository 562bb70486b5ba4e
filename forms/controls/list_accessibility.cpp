#include "forms/controls/list_accessibility.h"

#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>

#include "forms/controls/list_box.h"

namespace forms {
namespace {

// The list: its entries are its children.
class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(ListBox* list) : QAccessibleWidget(list, QAccessible::List) {}

    int childCount() const override { return list()->count(); }
    QAccessibleInterface* child(int index) const override { return list()->entryAccessible(index); }
    int indexOfChild(const QAccessibleInterface* child) const override { return list()->rowOf(child); }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex at = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? list()->entryAccessible(at.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return list()->hasFocus() ? list()->entryAccessible(list()->currentRow()) : nullptr;
    }

private:
    ListBox* list() const { return static_cast<ListBox*>(widget()); }
};

// One entry. It is no object of its own (the events that tell of it carry it).
class EntryAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    EntryAccessible(ListBox& list, int row) : list_(&list), row_(row) {}

    bool isValid() const override { return list_ && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const QListWidgetItem* entry = item();
        if (!entry) return {};
        if (t == QAccessible::Name) {
            const QString given = entry->data(Qt::AccessibleTextRole).toString();
            return given.isEmpty() ? entry->text() : given;
        }
        if (t == QAccessible::Description) return entry->data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!item()) return {};
        const QRect r = list_->visualItemRect(item());
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QListWidgetItem* entry = item();
        if (!entry) {
            s.invisible = true;
            return s;
        }
        const Qt::ItemFlags flags = entry->flags();
        if (flags & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            if (list_->selectionMode() == QAbstractItemView::MultiSelection) s.multiSelectable = true;
            if (list_->selectionMode() == QAbstractItemView::ExtendedSelection) s.extSelectable = true;
        }
        s.selected = entry->isSelected();
        // The current entry is focused only while the list has the focus.
        s.focused = list_->hasFocus() && list_->currentRow() == row_;
        if (!(flags & Qt::ItemIsEnabled) || !list_->isEnabled()) s.disabled = true;
        const QRect shown(list_->viewport()->mapToGlobal(QPoint(0, 0)), list_->viewport()->size());
        if (!list_->isVisible() || !rect().intersects(shown)) s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Toggle selects the entry (or, in a list of several choices, deselects a selected one),
    // without making it the current one: what a click or a key does to it is theirs alone.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        QListWidgetItem* entry = item();
        if (name != toggleAction() || !entry || !(entry->flags() & Qt::ItemIsSelectable)) return;
        const QModelIndex index = list_->model()->index(row_, 0);
        const bool single = list_->selectionMode() == QAbstractItemView::SingleSelection;
        if (entry->isSelected()) {
            if (!single) list_->selectionModel()->select(index, QItemSelectionModel::Deselect);
        } else {
            list_->selectionModel()->select(index,
                                            single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QListWidgetItem* item() const { return list_ ? list_->item(row_) : nullptr; }

    QPointer<ListBox> list_;
    int row_;
};

QAccessibleInterface* listWidgets(const QString& className, QObject* object) {
    if (className == QLatin1String("forms::ListBox"))
        if (auto* list = qobject_cast<ListBox*>(object)) return new ListAccessible(list);
    return nullptr;
}

}  // namespace

void InstallListAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(listWidgets);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* NewListEntryAccessible(ListBox& list, int row) { return new EntryAccessible(list, row); }

}  // namespace forms

#include "forms/controls/list_box.h"

#include <QFocusEvent>
#include <QTimer>

#include "forms/controls/list_accessibility.h"

namespace forms {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    InstallListAccessibility();
    // Any change of the rows changes which entry a row's element stands for.
    QAbstractItemModel* rows = model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, [this] { forgetEntries(); });
    connect(rows, &QAbstractItemModel::rowsRemoved, this, [this] { forgetEntries(); });
    connect(rows, &QAbstractItemModel::rowsMoved, this, [this] { forgetEntries(); });
    connect(rows, &QAbstractItemModel::modelReset, this, [this] { forgetEntries(); });
    connect(rows, &QAbstractItemModel::layoutChanged, this, [this] { forgetEntries(); });
}

ListBox::~ListBox() { forgetEntries(); }

QAccessibleInterface* ListBox::entryAccessible(int row) const {
    if (row < 0 || row >= count()) return nullptr;
    entryIds_.resize(static_cast<std::size_t>(count()), 0);
    QAccessible::Id& id = entryIds_[static_cast<std::size_t>(row)];
    if (!id) id = QAccessible::registerAccessibleInterface(NewListEntryAccessible(const_cast<ListBox&>(*this), row));
    return QAccessible::accessibleInterface(id);
}

int ListBox::rowOf(const QAccessibleInterface* element) const {
    for (std::size_t i = 0; i < entryIds_.size(); ++i)
        if (entryIds_[i] && QAccessible::accessibleInterface(entryIds_[i]) == element) return static_cast<int>(i);
    return -1;
}

void ListBox::forgetEntries() {
    for (QAccessible::Id id : entryIds_)
        if (id) QAccessible::deleteAccessibleInterface(id);
    entryIds_.clear();
}

void ListBox::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    // Qt tells of the list's focus once this event is over; the current entry's comes after it.
    QTimer::singleShot(0, this, [this] {
        if (!hasFocus()) return;
        if (QAccessibleInterface* entry = entryAccessible(currentRow())) {
            QAccessibleEvent focus(entry, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    });
}

void ListBox::focusOutEvent(QFocusEvent* e) {
    QListWidget::focusOutEvent(e);
    if (QAccessibleInterface* entry = entryAccessible(currentRow())) {
        QAccessible::State changed;
        changed.focused = true;
        QAccessibleStateChangeEvent lost(entry, changed);
        QAccessible::updateAccessibility(&lost);
    }
}

}  // namespace forms

#include "forms/controls/list_box.h"

#include "forms/controls/list_accessibility.h"

namespace forms {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    InstallListAccessibility();
    new ListEntries(*this);
}

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // QListView's own adds nothing but the reader's focus event.
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

ChoiceList::ChoiceList(QWidget* parent) : QListView(parent) {
    InstallListAccessibility();
    new ListEntries(*this);
}

void ChoiceList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus())
        QListView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

}  // namespace forms

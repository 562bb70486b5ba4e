#include "forms/controls/list_box.h"

#include <QComboBox>
#include <QStyleOptionViewItem>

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

void ChoiceList::initViewItemOption(QStyleOptionViewItem* option) const {
    QListView::initViewItemOption(option);
    option->showDecorationSelected = true;
    // The list opens in a window of its own (in a container that the box owns), which does not
    // take the box's font.
    const QWidget* container = parentWidget();
    if (const auto* box = qobject_cast<const QComboBox*>(container ? container->parentWidget() : nullptr))
        option->font = box->font();
}

void ChoiceList::resizeEvent(QResizeEvent* e) {
    // The rows are as wide as the list, however long or short their texts.
    resizeContents(viewport()->width(), contentsSize().height());
    QListView::resizeEvent(e);
}

}  // namespace forms

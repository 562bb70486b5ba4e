#include "forms/controls/list_box.h"

#include "forms/controls/list_accessibility.h"

namespace forms {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    InstallListAccessibility();
    new ListEntries(*this);
}

ChoiceList::ChoiceList(QWidget* parent) : QListView(parent) {
    InstallListAccessibility();
    new ListEntries(*this);
}

}  // namespace forms

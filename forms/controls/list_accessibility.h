// What a screen reader sees of a list box (list_box.h): the list and its entries, each entry
// named by its text, selected when it is, and focused only while the list has the focus.
#pragma once

class QAccessibleInterface;

namespace forms {

class ListBox;

// Installs the reader's view of the list boxes, once per process.
void InstallListAccessibility();

// The reader's element of the entry in `row` of `list` (to be registered by the caller).
QAccessibleInterface* NewListEntryAccessible(ListBox& list, int row);

}  // namespace forms

// What a screen reader sees of the program's lists (the list boxes, list_box.h, and the lists that
// open below the drop-down boxes): the list and its entries, each entry named by its text,
// selected when it is, and focused only while its list has the focus. Qt's own view reports the
// current entry as focused whatever has the focus, so that a reader that looks for the focus
// (Orca, when a key is pressed in a window it knows no focus of) lands on an entry of a list the
// user has left, or of a drop-down list that is not even open.
#pragma once

#include <QAccessible>
#include <QMetaObject>
#include <QObject>
#include <vector>

class QAbstractItemModel;
class QListView;

namespace forms {

// Installs the reader's view of the lists, once per process.
void InstallListAccessibility();

// The reader's elements of the entries of one list, kept by the list (a child of it): made when
// first asked for, forgotten when the rows change. It tells a reader of the current entry when
// the list gains the focus and when it loses it.
class ListEntries final : public QObject {
    Q_OBJECT

public:
    explicit ListEntries(QListView& list);
    ~ListEntries() override;
    // The entries of `list`, null when it keeps none.
    static ListEntries* of(const QListView& list);

    QListView& list() const { return list_; }
    int count() const;
    // Null when there is no such row.
    QAccessibleInterface* entry(int row) const;
    // The row of a reader's element of this list, -1 when it is none of them.
    int rowOf(const QAccessibleInterface* element) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void watchRows() const;  // follows the list's model, which the list may change
    void forget() const;

    QListView& list_;
    mutable const QAbstractItemModel* watched_ = nullptr;
    mutable std::vector<QMetaObject::Connection> rowChanges_;
    mutable std::vector<QAccessible::Id> ids_;  // by row; 0: not made yet
};

}  // namespace forms

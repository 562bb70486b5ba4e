// A list box whose entries a screen reader hears as Qt's own list offers them, with one fault
// mended: Qt reports the current entry as focused whatever control has the focus, so that a
// reader that looks for the focus (Orca, when a window becomes active) lands on an entry of a
// list the user has left. Here an entry is focused only while its list has the focus, and the
// reader is told when that begins and ends. The keyboard and the mouse work as in any list; the
// current entry stays the current one while the focus is elsewhere.
#pragma once

#include <QAccessible>
#include <QListWidget>
#include <vector>

namespace forms {

class ListBox final : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent);
    ~ListBox() override;

    // What a reader sees of the entry of that row, made when it is first asked for and kept
    // until the rows change; null when there is no such row.
    QAccessibleInterface* entryAccessible(int row) const;
    // The row of a reader's element of this list, -1 when it is none of them.
    int rowOf(const QAccessibleInterface* element) const;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void forgetEntries();

    mutable std::vector<QAccessible::Id> entryIds_;  // by row; 0: not made yet
};

}  // namespace forms

// A list box whose entries a screen reader hears focused only while the list has the focus
// (list_accessibility.h). The keyboard and the mouse work as in any list; the current entry stays
// the current one while the focus is elsewhere. Qt also tells a reader that the focus went to the
// new current entry whenever the current entry changes, even when the program changes it in a
// list without the focus (the help viewer marks the topic it shows): a reader then follows the
// focus into a list the user never entered. These lists tell it only while they have the focus.
#pragma once

#include <QListView>
#include <QListWidget>

namespace forms {

class ListBox final : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

// The list that opens below a drop-down box, heard as a list box is; it shows its entries as
// the box's own list does, in the box's font, the whole row marked when chosen.
class ChoiceList final : public QListView {
    Q_OBJECT

public:
    explicit ChoiceList(QWidget* parent = nullptr);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void resizeEvent(QResizeEvent* e) override;
};

}  // namespace forms

// A list box whose entries a screen reader hears focused only while the list has the focus
// (list_accessibility.h). The keyboard and the mouse work as in any list; the current entry stays
// the current one while the focus is elsewhere.
#pragma once

#include <QListView>
#include <QListWidget>

namespace forms {

class ListBox final : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent);
};

// The list that opens below a drop-down box, heard as a list box is.
class ChoiceList final : public QListView {
    Q_OBJECT

public:
    explicit ChoiceList(QWidget* parent = nullptr);
};

}  // namespace forms

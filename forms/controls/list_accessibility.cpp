/*
 * Presents a list and its rows to a screen reader as a tree of elements. Qt asks programLists for
 * an element of a list, which gets one only when it already owns a ListEntries; the element then
 * takes its children from that object, which makes them on demand, registers them with Qt and
 * keeps their ids by row. An entry holds just its row number and looks the index up at each
 * question, so the ids are dropped when rows change or the model is replaced. The same ListEntries
 * filters the list's events to report the current entry as focus comes and goes.
 */
#include "forms/controls/list_accessibility.h"

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace forms {
namespace {

// Without a model the index is invalid, which callers take as "no such entry".
QModelIndex indexOf(const QListView& list, int row) {
    return list.model() ? list.model()->index(row, 0, list.rootIndex()) : QModelIndex();
}

// Row numbers repeat under different parents in a tree model, so the parent has to match as well
// as the row.
bool isCurrent(const QListView& list, int row) {
    const QModelIndex current = list.currentIndex();
    return current.isValid() && current.row() == row && current.parent() == list.rootIndex();
}

// Gives -1 when nothing is current; entry() turns that into null, so the focus code needs no test
// of its own.
int currentRow(const QListView& list) {
    const QModelIndex current = list.currentIndex();
    return current.isValid() && current.parent() == list.rootIndex() ? current.row() : -1;
}

// The list: its entries are its children. The list of a drop-down box is the box's child to a
// reader (the window it opens in is none of the reader's business).
class ListAccessible final : public QAccessibleWidget {
public:
    ListAccessible(QListView* list, ListEntries* entries)
        : QAccessibleWidget(list, QAccessible::List), entries_(entries) {}

    QAccessibleInterface* parent() const override {
        QObject* up = widget()->parent();
        // The view sits in a private Qt container whose parent is the box, hence the two steps up.
        // That class has no public header, so it can be told only by its name; under another
        // parent Qt's usual answer stands.
        if (up && qstrcmp(up->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
            return QAccessible::queryAccessibleInterface(up->parent());
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return entries_->count(); }
    QAccessibleInterface* child(int index) const override { return entries_->entry(index); }
    int indexOfChild(const QAccessibleInterface* child) const override { return entries_->rowOf(child); }
    // A reader gives screen coordinates, while indexAt expects those of the viewport.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex at = list().indexAt(list().viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? entries_->entry(at.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return list().hasFocus() ? entries_->entry(currentRow(list())) : nullptr;
    }

private:
    QListView& list() const { return *static_cast<QListView*>(widget()); }
    ListEntries* entries_;  // a child of the list: it outlives this view of it
};

// One entry. It is no object of its own (the events that tell of it carry it).
class EntryAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    EntryAccessible(QListView& list, int row) : list_(&list), row_(row) {}

    bool isValid() const override { return index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const QModelIndex at = index();
        if (!at.isValid()) return {};
        // A name set under the accessible role wins; the shown text serves when it is empty.
        if (t == QAccessible::Name) {
            const QString given = at.data(Qt::AccessibleTextRole).toString();
            return given.isEmpty() ? at.data(Qt::DisplayRole).toString() : given;
        }
        if (t == QAccessible::Description) return at.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // An entry scrolled out of view yields a rectangle outside the viewport, which state() relies
    // on.
    QRect rect() const override {
        const QModelIndex at = index();
        if (!at.isValid()) return {};
        const QRect r = list_->visualRect(at);
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QModelIndex at = index();
        if (!at.isValid()) {
            s.invisible = true;
            return s;
        }
        const Qt::ItemFlags flags = at.flags();
        if (flags & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            if (list_->selectionMode() == QAbstractItemView::MultiSelection) s.multiSelectable = true;
            if (list_->selectionMode() == QAbstractItemView::ExtendedSelection) s.extSelectable = true;
        }
        s.selected = list_->selectionModel() && list_->selectionModel()->isSelected(at);
        // The current entry is focused only while the list has the focus.
        s.focused = list_->hasFocus() && isCurrent(*list_, row_);
        if (!(flags & Qt::ItemIsEnabled) || !list_->isEnabled()) s.disabled = true;
        // With a viewport 100 pixels high at screen y 200, an entry 20 high at viewport y 90
        // covers 290 to 309 and still counts as visible; at viewport y 100 it begins at 300 and is
        // invisible.
        const QRect shown(list_->viewport()->mapToGlobal(QPoint(0, 0)), list_->viewport()->size());
        if (!list_->isVisible() || !rect().intersects(shown)) s.invisible = true;
        return s;
    }
    // The cast is needed: the action interface is the second base and lies at another address than
    // the object's first base, so a bare pointer to this would be wrong.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Toggle selects the entry (or, in a list of several choices, deselects a selected one),
    // without making it the current one: what a click or a key does to it is theirs alone.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        const QModelIndex at = index();
        if (name != toggleAction() || !at.isValid() || !(at.flags() & Qt::ItemIsSelectable)) return;
        QItemSelectionModel* selection = list_->selectionModel();
        if (!selection || list_->selectionMode() == QAbstractItemView::NoSelection) return;
        // With row 2 selected, toggling row 5 leaves only row 5 in a single-choice list, and rows
        // 2 and 5 in a multiple one. Toggling a selected entry of a single-choice list does
        // nothing, so its choice is not emptied this way.
        const bool single = list_->selectionMode() == QAbstractItemView::SingleSelection;
        if (selection->isSelected(at)) {
            if (!single) selection->select(at, QItemSelectionModel::Deselect);
        } else {
            selection->select(at, single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex index() const { return list_ ? indexOf(*list_, row_) : QModelIndex(); }

    // Turns null when the list is destroyed; index() is then invalid and the element answers as an
    // entry that is gone.
    QPointer<QListView> list_;
    // Not updated after construction, which is why a change of rows must discard the element.
    int row_;
};

// Qt tries the factory with the object's class name and then those of its base classes; null lets
// it go on to the next candidate. The names are compared as text, so renaming either class means
// changing it here too.
QAccessibleInterface* programLists(const QString& className, QObject* object) {
    if (className == QLatin1String("forms::ListBox") || className == QLatin1String("forms::ChoiceList"))
        if (auto* list = qobject_cast<QListView*>(object))
            if (ListEntries* entries = ListEntries::of(*list)) return new ListAccessible(list, entries);
    return nullptr;
}

}  // namespace

void InstallListAccessibility() {
    // Each list's constructor calls this function; the initialiser of the static runs on the first
    // call only.
    static const bool installed = [] {
        QAccessible::installFactory(programLists);
        return true;
    }();
    (void)installed;
}

// The list owns this object as its QObject parent, and of() finds it by the name set here.
ListEntries::ListEntries(QListView& list) : QObject(&list), list_(list) {
    setObjectName(QStringLiteral("fusenListEntries"));
    list.installEventFilter(this);
}

// The elements belong to Qt's registry, not to this object, so they must be deleted by id.
ListEntries::~ListEntries() { forget(); }

ListEntries* ListEntries::of(const QListView& list) {
    return list.findChild<ListEntries*>(QStringLiteral("fusenListEntries"), Qt::FindDirectChildrenOnly);
}

int ListEntries::count() const {
    // The list may have been given another model since the last question, so that is checked
    // before rows are counted.
    watchRows();
    return list_.model() ? list_.model()->rowCount(list_.rootIndex()) : 0;
}

QAccessibleInterface* ListEntries::entry(int row) const {
    const int rows = count();
    if (row < 0 || row >= rows) return nullptr;
    // Must follow count(), which may have emptied the ids. For three rows an empty vector becomes
    // 0, 0, 0, and asking for row 1 fills only the middle one.
    ids_.resize(static_cast<std::size_t>(rows), 0);
    QAccessible::Id& id = ids_[static_cast<std::size_t>(row)];
    // Registering hands the element to Qt. Later calls return the same one for the row, and rowOf
    // depends on this since it compares pointers.
    if (!id) id = QAccessible::registerAccessibleInterface(new EntryAccessible(list_, row));
    return QAccessible::accessibleInterface(id);
}

int ListEntries::rowOf(const QAccessibleInterface* element) const {
    watchRows();
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == element) return static_cast<int>(i);
    return -1;
}

void ListEntries::watchRows() const {
    const QAbstractItemModel* model = list_.model();
    if (model == watched_) return;
    // The old elements stand for rows of the former model, so they go before the new model is
    // followed.
    forget();
    for (const QMetaObject::Connection& c : rowChanges_) disconnect(c);
    rowChanges_.clear();
    watched_ = model;
    if (!model) return;
    // Any change of the rows changes which entry a row's element stands for.
    auto* self = const_cast<ListEntries*>(this);
    const auto forgetAll = [self] { self->forget(); };
    rowChanges_ = {connect(model, &QAbstractItemModel::rowsInserted, self, forgetAll),
                   connect(model, &QAbstractItemModel::rowsRemoved, self, forgetAll),
                   connect(model, &QAbstractItemModel::rowsMoved, self, forgetAll),
                   connect(model, &QAbstractItemModel::modelReset, self, forgetAll),
                   connect(model, &QAbstractItemModel::layoutChanged, self, forgetAll),
                   connect(model, &QObject::destroyed, self, [self] {
                       self->forget();
                       // Without this, a new model created at the same address would pass for the
                       // one already watched and get no connections.
                       self->watched_ = nullptr;
                       self->rowChanges_.clear();
                   })};
}

// Deletes the elements themselves, so a pointer obtained from entry() must not be used after this.
void ListEntries::forget() const {
    for (QAccessible::Id id : ids_)
        if (id) QAccessible::deleteAccessibleInterface(id);
    ids_.clear();
}

bool ListEntries::eventFilter(QObject* watched, QEvent* e) {
    if (watched != &list_) return false;
    if (e->type() == QEvent::FocusIn) {
        // Qt tells of the list's focus once this event is over; the current entry's comes after it.
        QTimer::singleShot(0, this, [this] {
            // The focus may have moved on before the timer fires.
            if (!list_.hasFocus()) return;
            if (QAccessibleInterface* current = entry(currentRow(list_))) {
                QAccessibleEvent focus(current, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        });
    } else if (e->type() == QEvent::FocusOut) {
        if (QAccessibleInterface* current = entry(currentRow(list_))) {
            QAccessible::State changed;
            // Marks which flag changed, not its new value; a reader gets the value from state().
            changed.focused = true;
            QAccessibleStateChangeEvent lost(current, changed);
            QAccessible::updateAccessibility(&lost);
        }
    }
    // The events are only observed: false lets the list handle them as usual.
    return false;
}

}  // namespace forms

// A list box as a screen reader sees it (offscreen, through Qt's accessibility interfaces): its
// entries named by their text, selected as they are, placed where they are drawn; the current
// entry focused only while the list has the focus, and the current row, the selection and what
// the keys do untouched by the focus coming and going.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "forms/controls/controls.h"
#include "forms/controls/list_box.h"
#include "tests/support/qt_app.h"

namespace {

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

class ListReader : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        list = new forms::ListBox(&window);
        list->addItems({q("至急"), q("済"), q("確認")});
        other = new QLineEdit(&window);
        layout->addWidget(list);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QAccessibleInterface* reader() const { return QAccessible::queryAccessibleInterface(list); }
    std::vector<bool> focusedEntries() const {
        std::vector<bool> out;
        for (int i = 0; i < reader()->childCount(); ++i) out.push_back(reader()->child(i)->state().focused);
        return out;
    }

    QWidget window;
    forms::ListBox* list = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(ListReader, EntriesAreTheListsChildrenNamedSelectedAndPlacedAsShown) {
    QAccessibleInterface* l = reader();
    ASSERT_EQ(l->role(), QAccessible::List);
    ASSERT_EQ(l->childCount(), 3);
    list->setCurrentRow(1);
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* entry = l->child(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->role(), QAccessible::ListItem);
        EXPECT_EQ(entry->text(QAccessible::Name), list->item(i)->text());
        EXPECT_EQ(entry->parent(), l);
        EXPECT_EQ(l->indexOfChild(entry), i);
        EXPECT_EQ(entry->state().selected, i == 1);
        EXPECT_TRUE(entry->state().selectable);
        const QRect r = entry->rect();
        EXPECT_TRUE(l->rect().contains(r.center()));
        EXPECT_EQ(l->childAt(r.center().x(), r.center().y()), entry);
    }
    EXPECT_LT(l->child(0)->rect().bottom(), l->child(1)->rect().top() + 1);
    // New rows are new entries.
    list->clear();
    list->addItems({q("会議")});
    ASSERT_EQ(l->childCount(), 1);
    EXPECT_EQ(l->child(0)->text(QAccessible::Name), q("会議"));
    EXPECT_EQ(l->child(1), nullptr);
}

TEST_F(ListReader, TheCurrentEntryIsFocusedOnlyWhileTheListHasTheFocus) {
    list->setCurrentRow(2);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusedEntries(), (std::vector<bool>{false, false, false})) << "no focus, no focused entry";

    QSignalSpy rowChanges(list, &QListWidget::currentRowChanged);
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusedEntries(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(reader()->focusChild(), reader()->child(2));
    EXPECT_TRUE(reader()->state().focused);

    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusedEntries(), (std::vector<bool>{false, false, false})) << "the entry kept the focus";
    EXPECT_EQ(reader()->focusChild(), nullptr);
    EXPECT_FALSE(reader()->state().focused);
    list->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(focusedEntries(), (std::vector<bool>{false, false, true}));

    // The focus coming and going moved nothing, chose nothing.
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(list->item(2)->isSelected());
    EXPECT_EQ(rowChanges.count(), 0);
    EXPECT_EQ(other->text(), "");

    // The arrows move the focused entry, as ever.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(focusedEntries(), (std::vector<bool>{false, true, false}));
    // Another window taking the keyboard takes the focus from the entry too.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_EQ(focusedEntries(), (std::vector<bool>{false, false, false}));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(focusedEntries(), (std::vector<bool>{false, true, false}));
}

TEST_F(ListReader, ToggleSelectsAnEntryWithoutMakingItTheCurrentOne) {
    list->setCurrentRow(0);
    QSignalSpy rowChanges(list, &QListWidget::currentRowChanged);
    QAccessibleInterface* entry = reader()->child(2);
    ASSERT_NE(entry->actionInterface(), nullptr);
    entry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(entry->state().selected);
    EXPECT_FALSE(reader()->child(0)->state().selected) << "one choice at a time";
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(rowChanges.count(), 0);
}

// A drop-down box's list is heard as a list box is: its current entry is focused only while the
// list is open, not while the box sits closed with the focus on it or elsewhere.
TEST_F(ListReader, ADropDownListsEntryIsFocusedOnlyWhileTheListIsOpen) {
    auto* box = new forms::ChoiceBox(&window);
    box->addItems({q("9"), q("10"), q("12")});
    box->setCurrentIndex(1);
    window.layout()->addWidget(box);
    box->setFocus(Qt::TabFocusReason);
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(box);
    QAccessibleInterface* entries = nullptr;
    for (int i = 0; i < combo->childCount(); ++i)
        if (combo->child(i)->role() == QAccessible::List) entries = combo->child(i);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->parent(), combo);
    ASSERT_EQ(entries->childCount(), 3);
    EXPECT_EQ(entries->child(1)->text(QAccessible::Name), q("10"));
    const auto focused = [&] {
        std::vector<bool> out;
        for (int i = 0; i < entries->childCount(); ++i) out.push_back(entries->child(i)->state().focused);
        return out;
    };
    EXPECT_EQ(focused(), (std::vector<bool>{false, false, false})) << "an entry of a closed list is focused";

    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->hasFocus(); }, 2000));
    EXPECT_EQ(focused(), (std::vector<bool>{false, true, false}));
    box->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }, 2000));
    EXPECT_EQ(focused(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(box->currentIndex(), 1);
}

// The drop-down list shows its entries as Qt's own list of a box does: the same pixels.
TEST_F(ListReader, ADropDownListLooksAsTheBoxsOwnListDoes) {
    const auto shown = [&](QComboBox& box) {
        box.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        QFont font = box.font();
        font.setPointSizeF(13.5);  // a font of the box's own, which its list must take
        box.setFont(font);
        box.addItems({q("8"), q("至急の件"), q("12")});
        box.setCurrentIndex(1);
        box.resize(160, 28);
        window.layout()->addWidget(&box);
        box.showPopup();
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.view()->isVisible(); }, 2000));
        QTest::qWait(50);
        const QImage image = box.view()->grab().toImage();
        box.hidePopup();
        return image;
    };
    QComboBox qts(&window);
    forms::ChoiceBox ours(&window);
    const QImage theirs = shown(qts), mine = shown(ours);
    ASSERT_FALSE(theirs.isNull());
    EXPECT_EQ(mine.size(), theirs.size());
    EXPECT_TRUE(mine == theirs) << "the list of the box is drawn otherwise than Qt's own";
}

}  // namespace

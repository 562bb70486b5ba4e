/*
 * Checks how a menu caption with two access keys, one Latin and one kana, is split, and how a menu
 * built from such captions behaves. The caption tests call SplitCaption alone and need no Qt
 * application. The menu tests add designed items, then look at the menu through Qt's accessibility
 * interfaces, through actionForKey, or while it is open. Because exec blocks until the menu
 * closes, whatever must happen in an open menu is queued on timers beforehand, and the action exec
 * returns is the result checked.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "forms/access_key_menu.h"
#include "tests/support/qt_app.h"

namespace {

using forms::AccessKeyMenu;
using forms::SplitCaption;

TEST(AccessCaption, CaptionKeepsItsTextAndBothAccessKeys) {
    // The second ampersand is dropped from the text, since Qt takes one mnemonic per item; the key
    // itself survives in keys, where half-width ﾋ is stored as full-width ヒ.
    auto c = SplitCaption(QString::fromUtf8("左側整列(&L&ﾋ)"));
    EXPECT_EQ(c.text, QString::fromUtf8("左側整列(&Lﾋ)"));  // Qt underlines the first key
    ASSERT_EQ(c.keys.size(), 2u);
    EXPECT_EQ(c.keys[0], QChar(u'L'));
    EXPECT_EQ(c.keys[1], QChar(u'ヒ'));
    // A doubled ampersand is Qt's escape for a literal one, so it has to stay doubled in the text.
    EXPECT_EQ(SplitCaption(QString::fromUtf8("a&&b")).text, QString::fromUtf8("a&&b"));
}

// A reader says the caption without the bracket of keys, and the keys as an open menu takes them.
TEST(AccessCaption, TheSpokenNameLeavesTheKeysOut) {
    // Unlike keys, keyText leaves kana in the width it was written in: "(&D&ﾃ)..." gives "D ﾃ".
    // The bracket goes from the spoken name but the dots after it stay, and a bracket without a
    // key, as in "(a)", is spoken whole.
    const struct {
        const char* designed;
        const char* text;
        const char* spoken;
        const char* keys;
    } cases[] = {
        {"左側整列(&L&ﾋ)", "左側整列(&Lﾋ)", "左側整列", "L ﾋ"},
        {"設定 - 表示画面(&D&ﾃ)...", "設定 - 表示画面(&Dﾃ)...", "設定 - 表示画面...", "D ﾃ"},
        {"ﾍﾙﾌﾟ(&H)", "ﾍﾙﾌﾟ(&H)", "ﾍﾙﾌﾟ", "H"},
        {"影(&&黒)", "影(&&黒)", "影(&黒)", ""},  // an ampersand in brackets is text
        {"&Save", "&Save", "Save", "S"},
        {"(a)", "(a)", "(a)", ""},
    };
    for (const auto& c : cases) {
        const auto split = SplitCaption(QString::fromUtf8(c.designed));
        EXPECT_EQ(split.text, QString::fromUtf8(c.text)) << c.designed;
        EXPECT_EQ(split.spoken, QString::fromUtf8(c.spoken)) << c.designed;
        EXPECT_EQ(split.keyText, QString::fromUtf8(c.keys)) << c.designed;
    }
}

// What a screen reader hears of an open menu: its title, the highlighted first item, names
// without keys, the plain keys, and the toggle's check.
TEST(AccessKeyMenu, AReaderHearsTheMenuItsFirstItemNamesKeysAndChecks) {
    // A QApplication must exist before the first widget is constructed.
    fusen_test::ensureQtApp();
    AccessKeyMenu menu;
    menu.setDesignedTitle(QString::fromUtf8("メモ画面"));
    QAction* edit = menu.addDesignedItem(QString::fromUtf8("編集(&E&ﾍ)..."));
    // The separator takes a child index of its own, so the toggle below is child 2 and the copy
    // item child 3.
    menu.addDesignedItem("-");
    QAction* fix = menu.addDesignedItem(QString::fromUtf8("位置固定(&I&ｲ)"));
    fix->setCheckable(true);
    fix->setChecked(true);
    QAction* copy = menu.addDesignedItem(QString::fromUtf8("ｺﾋﾟｰ(&C&ｸ)"));
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::PopupMenu);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8("メモ画面"));
    ASSERT_EQ(a->childCount(), 4);
    QAccessibleInterface* first = a->child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->role(), QAccessible::MenuItem);
    EXPECT_EQ(first->text(QAccessible::Name), QString::fromUtf8("編集..."));
    EXPECT_EQ(first->text(QAccessible::Accelerator), QString::fromUtf8("E ﾍ")) << "no Alt: the open menu takes the key";
    EXPECT_EQ(first->parent(), a);
    EXPECT_EQ(a->indexOfChild(first), 0);
    EXPECT_EQ(a->child(1)->role(), QAccessible::Separator);
    QAccessibleInterface* toggle = a->child(2);
    EXPECT_EQ(toggle->role(), QAccessible::CheckBox) << "a toggle tells its state";
    EXPECT_EQ(toggle->text(QAccessible::Name), QString::fromUtf8("位置固定"));
    EXPECT_TRUE(toggle->state().checkable);
    EXPECT_TRUE(toggle->state().checked);
    EXPECT_FALSE(first->state().checkable);
    // The interface fetched earlier must follow the action's present state, not a copy taken when
    // it was queried.
    fix->setChecked(false);
    EXPECT_FALSE(toggle->state().checked);
    QAccessibleActionInterface* copyAction = a->child(3)->actionInterface();
    ASSERT_NE(copyAction, nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    // The position in the list carries meaning: access keys first, an empty middle entry, then the
    // shortcut. Native text is compared because its spelling differs between platforms.
    EXPECT_EQ(copyAction->keyBindingsForAction(press),
              (QStringList{QString::fromUtf8("C ｸ"), QString(),
                           QKeySequence(QStringLiteral("Ctrl+C")).toString(QKeySequence::NativeText)}));

    bool firstFocusedOnOpen = false;
    // Queued before exec, whose event loop runs it once the menu is open. The focus is noted
    // before the press, because the press ends the menu.
    QTimer::singleShot(50, &menu, [&] {
        firstFocusedOnOpen = a->child(0)->state().focused && a->focusChild() == a->child(0);
        a->child(2)->actionInterface()->doAction(press);  // a reader presses the toggle
    });
    // If nothing was chosen, exec returns null after this close and the comparison below fails.
    QTimer::singleShot(3000, &menu, [&menu] { menu.close(); });  // never hang the test
    EXPECT_EQ(menu.exec(QPoint(10, 10)), fix);
    EXPECT_TRUE(firstFocusedOnOpen) << "a menu opens on its first item, so the reader names it";
    (void)edit;
}

// Letter case, kana width and hiragana or katakana make no difference: ﾋ, ヒ and ひ all find the
// first item. An unassigned key or empty text finds none.
TEST(AccessKeyMenu, EveryFormOfEitherKeyChoosesTheItem) {
    fusen_test::ensureQtApp();
    AccessKeyMenu menu;
    QAction* left = menu.addDesignedItem(QString::fromUtf8("左側整列(&L&ﾋ)"));
    menu.addDesignedItem("-");
    QAction* end = menu.addDesignedItem(QString::fromUtf8("ﾌｾﾝﾊﾞﾝ の終了(&X&ｼ)"));
    struct Case {
        const char* typed;
        QAction* expected;
    };
    const Case cases[] = {{"l", left}, {"L", left}, {"ﾋ", left}, {"ヒ", left},   {"ひ", left},
                          {"x", end},  {"ｼ", end},  {"し", end}, {"q", nullptr}, {"", nullptr}};
    for (const auto& c : cases) EXPECT_EQ(menu.actionForKey(QString::fromUtf8(c.typed)), c.expected) << c.typed;
    // A disabled item no longer answers to its key, though "x" found it above.
    end->setEnabled(false);
    EXPECT_EQ(menu.actionForKey("x"), nullptr);
}

TEST(AccessKeyMenu, TypingTheKatakanaKeyInAnOpenMenuReturnsThatItem) {
    fusen_test::ensureQtApp();
    AccessKeyMenu menu;
    menu.addDesignedItem(QString::fromUtf8("左側整列(&L&ﾋ)"));
    QAction* end = menu.addDesignedItem(QString::fromUtf8("ﾌｾﾝﾊﾞﾝ の終了(&X&ｼ)"));
    QTimer::singleShot(50, &menu, [&menu] {
        // The key code is unknown, so the item can be found only by the event's text. The expected
        // item is the second, which a menu merely taking its first item would miss.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ｼ"));
        QCoreApplication::sendEvent(&menu, &key);
    });
    QTimer::singleShot(3000, &menu, [&menu] { menu.close(); });  // never hang the test
    EXPECT_EQ(menu.exec(QPoint(10, 10)), end);
}

}  // namespace

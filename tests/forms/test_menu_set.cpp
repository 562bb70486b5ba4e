// Menus from a table: items, commands by handler name, shortcuts, and a menu bar whose titles
// answer both access keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <stdexcept>
#include <vector>

#include "forms/menu_table.h"
#include "tests/support/qt_app.h"

namespace {

// The table is a function-local static: it is built on the first call, and the returned reference
// stays valid for the rest of the run. An index of -1 marks an item that is not part of an array.
// Captions carry two access keys, a Latin letter and a half-width kana, each behind its own
// ampersand.
const std::vector<forms::MenuSpec>& editorLikeMenus() {
    static const std::vector<forms::MenuSpec> menus = {
        {"MnEdit",
         "編集(&E&ﾍ)",
         {
             {"MnEditItem", 0, "切り取り(&T&ｷ)", false, "Ctrl+X"},
             {"MnEditItem", 1, "コピー(&C&ｺ)", false, "Ctrl+C"},
             {"MnSep", -1, "-"},
             {"MnNothing", -1, "未定(&N&ﾐ)"},
         }},
        {"MnFont",
         "ﾌｫﾝﾄ(&F&ﾌ)",
         {
             {"MnFontSbt", 0, "太字(&B&ﾌ)", true, "Ctrl+B"},
         }},
    };
    return menus;
}

// Keeps the name and index of each command that ran, in order.
struct Ran {
    std::vector<std::pair<std::string, int>> calls;
    // The lambdas capture this, so the Ran object must stay in place for as long as a MenuSet can
    // run them. The fixture holds it as a member, which outlives the sets local to the tests.
    // MnNothing is left out on purpose: tests use it as the item with no command.
    std::vector<forms::MenuCommand> commands() {
        return {{"MnEditItem", [this](int i) { calls.emplace_back("MnEditItem", i); }},
                {"MnFontSbt", [this](int i) { calls.emplace_back("MnFontSbt", i); }}};
    }
};

class MenuSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
    QWidget window;
    Ran ran;
};

TEST_F(MenuSet, ItemsWithoutACommandAreDisabledAndRunDispatchesByNameAndIndex) {
    forms::MenuSet set(editorLikeMenus(), ran.commands(), &window);
    ASSERT_NE(set.item("MnEditItem", 1), nullptr);
    EXPECT_TRUE(set.item("MnEditItem", 1)->isEnabled());
    // No command was registered under this name, which is what disables the item.
    EXPECT_FALSE(set.item("MnNothing")->isEnabled());
    EXPECT_EQ(set.item("MnEditItem"), nullptr);  // the array has no member without an index
    EXPECT_EQ(set.item("MnEditItem", 1)->objectName(), "MnEditItem(1)");
    // Only the first ampersand survives in the text given to Qt, as a Qt action has a single
    // mnemonic. The kana stays as plain text, so its access key has to be handled separately.
    EXPECT_EQ(set.item("MnEditItem", 1)->text(), QString::fromUtf8("コピー(&Cｺ)"));

    // run() returns true only if a command was called. An item without a command, an action from
    // elsewhere and a disabled item give false and add nothing to the list compared at the end.
    EXPECT_TRUE(set.run(set.item("MnEditItem", 1)));
    EXPECT_TRUE(set.run(set.item("MnFontSbt", 0)));
    EXPECT_FALSE(set.run(set.item("MnNothing")));
    QAction foreign;
    EXPECT_FALSE(set.run(&foreign));
    set.item("MnEditItem", 0)->setEnabled(false);
    EXPECT_FALSE(set.run(set.item("MnEditItem", 0)));
    EXPECT_EQ(ran.calls, (std::vector<std::pair<std::string, int>>{{"MnEditItem", 1}, {"MnFontSbt", 0}}));
}

TEST_F(MenuSet, ACommandWithoutAnItemIsAProgrammingError) {
    std::vector<forms::MenuCommand> commands = ran.commands();
    // The table has no item of this name, so a misspelt handler name fails when the menus are
    // built instead of leaving a command that can never be chosen.
    commands.push_back({"MnTypo", [](int) {}});
    EXPECT_THROW(forms::MenuSet(editorLikeMenus(), commands, &window), std::logic_error);
}

TEST_F(MenuSet, CheckMarksAndShortcutsComeFromTheTable) {
    forms::MenuSet set(editorLikeMenus(), ran.commands(), &window);
    // The fourth field of the table row makes the item checkable; the edit items have false there.
    EXPECT_TRUE(set.item("MnFontSbt", 0)->isCheckable());
    EXPECT_FALSE(set.item("MnEditItem", 0)->isCheckable());
    EXPECT_EQ(set.item("MnFontSbt", 0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_EQ(set.item("MnEditItem", 0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_TRUE(set.item("MnNothing")->shortcut().isEmpty());
}

TEST_F(MenuSet, AShortcutInTheWindowRunsItsCommandOnce) {
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    forms::MenuSet set(editorLikeMenus(), ran.commands(), &window);
    layout->setMenuBar(set.buildMenuBar(&window));
    layout->addWidget(box);
    window.show();
    window.activateWindow();
    box->setFocus();
    // Qt matches window shortcuts only in the active window, so pressing the key before activation
    // would run nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
    QTest::qWait(20);  // the command runs once the event that chose it is over
    // Exactly one entry: the same action sits in the set and in the menu bar, and the key must not
    // fire it twice.
    EXPECT_EQ(ran.calls, (std::vector<std::pair<std::string, int>>{{"MnFontSbt", 0}}));
}

TEST_F(MenuSet, MenuBarTitlesAnswerEitherAccessKeyInEveryForm) {
    forms::MenuSet set(editorLikeMenus(), ran.commands(), &window);
    // The cast is unchecked and relies on buildMenuBar() creating an AccessKeyMenuBar behind the
    // QMenuBar pointer. It is needed to call menuForKey().
    auto* bar = static_cast<forms::AccessKeyMenuBar*>(set.buildMenuBar(&window));
    EXPECT_EQ(set.menu("MnEdit")->title(), QString::fromUtf8("編集(&Eﾍ)"));
    struct Case {
        const char* typed;
        const char* menu;  // nullptr: none
    };
    // Letters match in either case. A kana matches as half-width katakana, full-width katakana or
    // hiragana, so ﾍ, ヘ and へ lead to the same menu. A key that no title has gives a null pointer.
    const Case cases[] = {{"e", "MnEdit"}, {"E", "MnEdit"}, {"ﾍ", "MnEdit"},  {"ヘ", "MnEdit"}, {"へ", "MnEdit"},
                          {"f", "MnFont"}, {"ﾌ", "MnFont"}, {"ふ", "MnFont"}, {"x", nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(bar->menuForKey(QString::fromUtf8(c.typed)), c.menu ? set.menu(c.menu) : nullptr) << c.typed;
}

TEST_F(MenuSet, AltWithTheKatakanaKeyInTheWindowOpensTheMenu) {
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    forms::MenuSet set(editorLikeMenus(), ran.commands(), &window);
    QMenuBar* bar = set.buildMenuBar(&window);
    layout->setMenuBar(bar);
    layout->addWidget(box);
    window.show();
    box->setFocus();
    // The key code is deliberately unknown, which leaves the text of the event as the only thing
    // the menu can be found by.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::AltModifier, QString::fromUtf8("ﾌ"));
    QApplication::sendEvent(box, &press);
    EXPECT_EQ(bar->activeAction(), set.menu("MnFont")->menuAction());
    EXPECT_TRUE(box->text().isEmpty()) << "the key went to the menu bar, not into the text";
    // Closes the popup, which would otherwise stay open and keep taking input.
    set.menu("MnFont")->hide();
}

}  // namespace

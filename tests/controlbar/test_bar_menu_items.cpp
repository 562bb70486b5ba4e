// The two popup menus as the user meets them, built from their table: every item reachable by
// each of its keys, separators only between items. (Which items they hold and what each does is
// tested with their commands, test_menu_commands.cpp, and against the help, test_help_text.cpp.)
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>
#include <map>

#include "controlbar/bar_menu_items.h"
#include "forms/menu_table.h"
#include "tests/support/qt_app.h"

namespace {

class BarMenuItems : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    QWidget owner;
    forms::MenuSet menus{controlbar::BarMenuItems(), {}, &owner};
};

TEST_F(BarMenuItems, EveryItemHasALatinAndAKatakanaKeyThatNoOtherItemOfItsMenuHas) {
    for (const forms::MenuSpec& menu : controlbar::BarMenuItems()) {
        std::map<QChar, QString> itemOfKey;
        for (const forms::MenuItemSpec& item : menu.items) {
            if (item.caption == "-") continue;
            const forms::AccessCaption shown = forms::SplitCaption(QString::fromUtf8(item.caption));
            const QString caption = shown.text;
            int latin = 0, katakana = 0;
            for (QChar key : shown.keys) {
                const QChar folded = forms::FoldAccessKey(key);
                if (folded.unicode() < 0x80) ++latin;
                if (folded.unicode() >= 0x30A0 && folded.unicode() <= 0x30FF) ++katakana;
                const auto [at, fresh] = itemOfKey.emplace(folded, caption);
                EXPECT_TRUE(fresh) << menu.name << ": " << QString(key).toStdString() << " opens both "
                                   << at->second.toStdString() << " and " << caption.toStdString();
            }
            EXPECT_EQ(latin, 1) << caption.toStdString();
            EXPECT_EQ(katakana, 1) << caption.toStdString();
        }
    }
}

TEST_F(BarMenuItems, SeparatorsStandOnlyBetweenItems) {
    for (const forms::MenuSpec& menu : controlbar::BarMenuItems()) {
        const QList<QAction*> actions = menus.menu(menu.name)->actions();
        ASSERT_FALSE(actions.isEmpty()) << menu.name;
        EXPECT_FALSE(actions.front()->isSeparator()) << menu.name;
        EXPECT_FALSE(actions.back()->isSeparator()) << menu.name;
        for (qsizetype i = 1; i < actions.size(); ++i)
            EXPECT_FALSE(actions[i - 1]->isSeparator() && actions[i]->isSeparator()) << menu.name << " at " << i;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "forms/access_key_menu.h"
#include "tests/support/qt_app.h"

namespace {

using forms::AccessKeyMenu;
using forms::SplitCaption;

TEST(AccessCaption, CaptionKeepsItsTextAndBothAccessKeys) {
    auto c = SplitCaption(QString::fromUtf8("左側整列(&L&ﾋ)"));
    EXPECT_EQ(c.text, QString::fromUtf8("左側整列(&Lﾋ)"));  // Qt underlines the first key
    ASSERT_EQ(c.keys.size(), 2u);
    EXPECT_EQ(c.keys[0], QChar(u'L'));
    EXPECT_EQ(c.keys[1], QChar(u'ヒ'));
    EXPECT_EQ(SplitCaption(QString::fromUtf8("a&&b")).text, QString::fromUtf8("a&&b"));
}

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
    end->setEnabled(false);
    EXPECT_EQ(menu.actionForKey("x"), nullptr);
}

TEST(AccessKeyMenu, TypingTheKatakanaKeyInAnOpenMenuReturnsThatItem) {
    fusen_test::ensureQtApp();
    AccessKeyMenu menu;
    menu.addDesignedItem(QString::fromUtf8("左側整列(&L&ﾋ)"));
    QAction* end = menu.addDesignedItem(QString::fromUtf8("ﾌｾﾝﾊﾞﾝ の終了(&X&ｼ)"));
    QTimer::singleShot(50, &menu, [&menu] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ｼ"));
        QCoreApplication::sendEvent(&menu, &key);
    });
    QTimer::singleShot(3000, &menu, [&menu] { menu.close(); });  // never hang the test
    EXPECT_EQ(menu.exec(QPoint(10, 10)), end);
}

}  // namespace

/*
 * Compares the captions of both popup menus with complete expected lists, so an item that is lost,
 * added, renamed or moved fails the test.
 */
#include <gtest/gtest.h>

#include "controlbar/menu_table.h"

namespace {

std::vector<std::string> captions(int menu) {
    std::vector<std::string> out;
    for (const auto& item : controlbar::MenuBar().at(static_cast<std::size_t>(menu)).items) out.emplace_back(item.caption);
    return out;
}

TEST(MenuTable, BothMenusInTheirOrderWithSeparators) {
    // Separators are items with the caption "-" and count in the order. Commands carry two access
    // keys, a Latin letter and a katakana.
    EXPECT_EQ(captions(0),
              (std::vector<std::string>{"左側整列(&L&ﾋ)", "右側整列(&R&ﾐ)", "全メモの一時消去(&Z&ｾ)", "-",
                                        "設定 - ｺﾝﾄﾛｰﾙ画面(&C&ｵ)...", "設定 - 表示画面(&D&ﾃ)...", "-", "位置固定(&I&ｲ)",
                                        "常に手前に表示(&T&ﾂ)", "-", "この画面の説明(&K&ｺ)", "バージョン情報(&A&ﾊ)...",
                                        "-", "ﾌｾﾝﾊﾞﾝ の終了(&X&ｼ)"}));
    // Access keys may repeat between menus, as L does.
    EXPECT_EQ(captions(1), (std::vector<std::string>{"編集(&E&ﾍ)...", "-", "位置固定(&I&ｲ)", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&C&ｸ)",
                                                     "-", "削除 - ログ保存(&L&ﾛ)...", "削除 - 廃棄(&D&ｻ)...", "-",
                                                     "この画面の説明(&K&ｺ)"}));
}

}  // namespace

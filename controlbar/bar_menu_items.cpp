/*
 * Holds the bar's two popup menus as one constant table of names, numbers and captions. The
 * captions have the form that AccessKeyMenu::addDesignedItem splits into text and access keys,
 * with "-" for a separator.
 */
#include "controlbar/bar_menu_items.h"

namespace controlbar {

const std::vector<forms::MenuSpec>& BarMenuItems() {
    // Built on the first call and shared by later ones. Items with the same name are told apart by
    // their number, 0 or 1; the others have -1. Keep access keys distinct within a menu, as
    // actionForKey takes the first match.
    static const std::vector<forms::MenuSpec> bar = {
        {"MnStart",
         "起動ﾎﾞﾀﾝ",
         {
             {"MnSeiretu", 0, "左側整列(&L&ﾋ)"},
             {"MnSeiretu", 1, "右側整列(&R&ﾐ)"},
             {"MnAllDel", -1, "全メモの一時消去(&Z&ｾ)"},
             {"MnSep8", -1, "-"},
             {"MnCtlDef", -1, "設定 - ｺﾝﾄﾛｰﾙ画面(&C&ｵ)..."},
             {"MnDefault", -1, "設定 - 表示画面(&D&ﾃ)..."},
             {"MnSep9", -1, "-"},
             {"MnFix", -1, "位置固定(&I&ｲ)", true},
             {"MnTop", -1, "常に手前に表示(&T&ﾂ)", true},
             {"MnSep4", -1, "-"},
             {"MnHelp", -1, "この画面の説明(&K&ｺ)"},
             {"MnVer", -1, "バージョン情報(&A&ﾊ)..."},
             {"MnSep1", -1, "-"},
             {"MnEnd", -1, "ﾌｾﾝﾊﾞﾝ の終了(&X&ｼ)"},
         }},
        {"MnMemo",
         "メモ画面",
         {
             {"MnEdit", -1, "編集(&E&ﾍ)..."},
             {"MnSep6", -1, "-"},
             {"MnMFix", -1, "位置固定(&I&ｲ)", true},
             {"MnCopy", -1, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&C&ｸ)"},
             {"MnSep7", -1, "-"},
             {"MnDel", 0, "削除 - ログ保存(&L&ﾛ)..."},
             {"MnDel", 1, "削除 - 廃棄(&D&ｻ)..."},
             {"MnSep5", -1, "-"},
             {"MnHelp2", -1, "この画面の説明(&K&ｺ)"},
         }},
    };
    return bar;
}

}  // namespace controlbar

#include "editor/frm_mod_menus.h"

namespace editor {

const std::vector<forms::MenuSpec>& FrmModMenus() {
    static const std::vector<forms::MenuSpec> menus = {
        {"MnEdit",
         "編集(&E&ﾍ)",
         {
             {.name = "MnEditItem", .index = 0, .caption = "切り取り(&T&ｷ)", .shortcut = "Ctrl+X"},
             {.name = "MnEditItem", .index = 1, .caption = "コピー(&C&ｺ)", .shortcut = "Ctrl+C"},
             {.name = "MnEditItem", .index = 2, .caption = "貼り付け(&P&ﾊ)", .shortcut = "Ctrl+V"},
         }},
        {"MnFont",
         "ﾌｫﾝﾄ(&F&ﾌ)",
         {
             {.name = "MnFontSbt", .index = 0, .caption = "太字(&B&ﾌ)", .checkable = true, .shortcut = "Ctrl+B"},
             {.name = "MnFontSbt", .index = 1, .caption = "斜体(&I&ｼ)", .checkable = true, .shortcut = "Ctrl+I"},
         }},
        {"MnOpt",
         "ｵﾌﾟｼｮﾝ(&O&ｵ)",
         {
             {.name = "MnSienInp", .caption = "日付入力(&H&ﾋ)", .checkable = true},
             {.name = "MnTitle", .caption = "新規時ﾀｲﾄﾙ出力(&N&ｼ)", .checkable = true},
         }},
        {"MnHelp",
         "ﾍﾙﾌﾟ(&H&ﾙ)",
         {
             {.name = "MnHelpItem", .index = 0, .caption = "目次(&C&ﾓ)"},
             {.name = "MnHelpItem", .index = 1, .caption = "この画面の説明(&K&ｺ)"},
         }},
    };
    return menus;
}

}  // namespace editor

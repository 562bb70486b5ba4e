// Tasks done by keyboard alone on a real X server, each step decided by what AT-SPI reports, as a
// screen reader's user hears it: the memo menu's names, keys and checks, and the delete question
// that Enter answers without losing the memo.
#include "tests/app/atspi.h"

namespace {

using namespace fusen_test;

class ScreenReaderTask : public AccessibleEndToEnd {
protected:
    // The memo menu opened from the keyboard, on the memo window that has the focus.
    std::optional<Accessible> openMemoMenu(const WindowBox& memoWindow) {
        run("xdotool mousemove " + std::to_string(memoWindow.x + 10) + " " + std::to_string(memoWindow.y + 10) +
            " sleep 0.2 click 3 sleep 0.8");
        auto item = events_->focused("menu item", "", 10s);
        if (!item) return std::nullopt;
        first_ = item->name();
        return item->parent();
    }
    std::unique_ptr<EventLog> events_;  // once the bus runs
    std::string first_;                 // the item heard when the menu opened
};

TEST_F(ScreenReaderTask, OpenTheMemoMenuHearItsItemsAndDeleteTheMemoWithTheLog) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "買い物\r\n牛乳", 0xA0FFFFu)}));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    const auto windows = waitForWindows(2, 20s);
    ASSERT_EQ(windows.size(), 2u);
    const WindowBox memoWindow = windows[0].x == 200 ? windows[0] : windows[1];
    auto app = Accessible::application("fusenban", 20s);
    ASSERT_TRUE(app) << "the program is not on the accessibility bus";
    events_ = std::make_unique<EventLog>();

    auto menu = openMemoMenu(memoWindow);
    ASSERT_TRUE(menu) << "no menu item was heard:\n" << events_->heard();
    // The menu opens on its first item, so the reader says it.
    EXPECT_EQ(first_, "編集...");
    EXPECT_EQ(menu->role(), "popup menu");
    EXPECT_EQ(menu->name(), "メモ画面");
    struct Item {
        const char* name;
        const char* keys;  // as the open menu takes them: no Alt
        bool toggle;
    };
    const Item items[] = {
        {"編集...", "E ﾍ", false},          {"位置固定", "I ｲ", true},
        {"ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ", "C ｸ", false}, {"削除 - ログ保存...", "L ﾛ", false},
        {"削除 - 廃棄...", "D ｻ", false},   {"この画面の説明", "K ｺ", false},
    };
    for (const Item& it : items) {
        // Qt's bridge has no check menu item: a toggle is a check box of the menu.
        const std::string role = it.toggle ? "check box" : "menu item";
        std::optional<Accessible> item;
        for (const Accessible& c : menu->children())
            if (c.role() == role && c.name() == it.name) item = c;
        ASSERT_TRUE(item) << it.name << "\n" << menu->dump();
        EXPECT_EQ(item->keyBinding(), it.keys) << it.name;
        EXPECT_FALSE(item->has("checked")) << it.name << ": the memo is not fixed";
    }
    for (const Accessible& c : menu->children())
        EXPECT_EQ(c.name().find('('), std::string::npos) << "a hint is read aloud: " << c.name();

    // The key heard for the item chooses it; the question names the memo and Enter keeps it.
    run("xdotool key l");
    auto question = app->find("dialog", "削除 - ログ保存", 10s);
    if (!question) question = app->find("alert", "削除 - ログ保存", 2s);
    ASSERT_TRUE(question) << app->dump();
    auto cancel = question->find("push button", "Cancel", 5s);
    if (!cancel) cancel = question->find("push button", "キャンセル", 1s);
    ASSERT_TRUE(cancel) << question->dump();
    EXPECT_TRUE(cancel->has("is-default")) << "Enter would answer OK and delete the memo";
    run("xdotool key Return");
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(waitForWindows(2, 5s).size(), 2u) << "Enter deleted the memo";
    EXPECT_FALSE(fs::exists(dir_ / "FUSENBAN.LOG"));

    // Once more, and OK: the memo goes, into the log.
    menu = openMemoMenu(memoWindow);
    ASSERT_TRUE(menu) << app->dump();
    run("xdotool key l");
    question = app->find("dialog", "削除 - ログ保存", 10s);
    if (!question) question = app->find("alert", "削除 - ログ保存", 2s);
    ASSERT_TRUE(question) << app->dump();
    auto ok = question->find("push button", "OK", 5s);
    ASSERT_TRUE(ok) << question->dump();
    ASSERT_TRUE(ok->press());
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (programWindows().size() != 1 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(100ms);
    EXPECT_EQ(programWindows().size(), 1u) << "the memo is still there";
    EXPECT_NE(readBytes(dir_ / "FUSENBAN.LOG").find(sjis::lit("買い物")), std::string::npos);
}

}  // namespace

// Tasks done by keyboard alone on a real X server, each step decided by what AT-SPI reports, as a
// screen reader's user hears it: the memo menu's names, keys and checks, and the delete question
// that Enter answers without losing the memo; a new memo given a scheme by the swatch heard and a
// date by the days heard.
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <set>

#include "core/clock.h"
#include "core/dates.h"
#include "core/record_codec.h"
#include "tests/app/atspi.h"
#include "tests/app/e2e_screen.h"

namespace {

using namespace fusen_test;

// What a reader says a control is: its name, or for a combo box (which Qt names by its value on
// Linux) the label that labels it.
std::string spokenName(const Accessible& a) {
    if (a.role() != "combo box") return a.name();
    std::string out;
    for (const std::string& l : a.labels()) out += (out.empty() ? "" : " ") + l;
    return out;
}

// A name that tells nothing: empty, one letter or symbol that is no word, or an access-key hint alone ("(L)").
bool saysNothing(const std::string& name) {
    const QString n = QString::fromStdString(name).trimmed();
    // One letter is a state or a symbol ("A", "<"), unless it is a word of its own ("赤").
    if (n.size() == 1) return n[0].script() != QChar::Script_Han;
    if (n.isEmpty()) return true;
    static const QRegularExpression hint(QStringLiteral("^\\(&?\\w+\\)$"));
    if (hint.match(n).hasMatch()) return true;
    // An access-key hint inside the name ("目次(C)"): a reader spells it out after the words.
    static const QRegularExpression keyHint(QStringLiteral("\\(&?[A-Z][\\x{FF66}-\\x{FF9F}]*\\)"));
    if (keyHint.match(n).hasMatch()) return true;
    for (QChar c : n)
        if (c.isLetterOrNumber()) return false;
    return true;
}

// Every showing control below `root` that a reader would stop at, with a name that says nothing.
std::vector<std::string> unnamedControls(const Accessible& root) {
    static const std::set<std::string> controls = {
        "push button", "check box", "radio button", "combo box", "text", "slider",     "scroll bar", "list",
        "menu item",   "page tab",  "link",         "image",     "icon", "table cell", "list item"};
    std::vector<std::string> out;
    std::function<void(const Accessible&)> walk = [&](const Accessible& a) {
        if (!a.showing()) return;
        if (controls.count(a.role()) && saysNothing(spokenName(a))) out.push_back(a.role() + " '" + a.name() + "'");
        if (a.role() == "combo box") return;  // its own list and text are the combo's
        for (const Accessible& c : a.children()) walk(c);
    };
    walk(root);
    return out;
}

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

// The element below `root` that has the focus, as a reader's "where am I" finds it.
std::optional<Accessible> focusedIn(const Accessible& root) {
    for (const Accessible& c : root.children()) {
        if (c.has("focused")) return c;
        if (auto f = focusedIn(c)) return f;
    }
    return std::nullopt;
}

struct HeardDay {
    int month = 0, day = 0;
    std::string weekday;
};

// "1月11日 月曜日 成人の日" -> 1, 11, "月"; nothing for a name that is no day.
std::optional<HeardDay> dayOf(const std::string& name) {
    static const QRegularExpression day(QString::fromUtf8("^(\\d+)月(\\d+)日 (.)曜日"));
    const auto m = day.match(QString::fromStdString(name));
    if (!m.hasMatch()) return std::nullopt;
    return HeardDay{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toStdString()};
}

// The same tasks under a window manager that gives the windows the focus, so that no pointer is
// needed at all.
class ScreenReaderKeys : public ScreenReaderTask {
protected:
    void SetUp() override {
        ScreenReaderTask::SetUp();
        if (HasFatalFailure()) return;
        startOpenbox(wm_);
    }
    void TearDown() override {
        program_.kill();
        wm_.kill();
        ScreenReaderTask::TearDown();
    }
    static void keys(const std::string& names) { run("xdotool key --delay 120 " + names); }
    // Tab until the reader hears an element that `wanted` accepts; every name heard on the way.
    std::optional<Accessible> tabTo(const std::function<bool(const Accessible&)>& wanted, int most,
                                    std::vector<std::string>& heard) {
        for (int i = 0; i < most; ++i) {
            keys("Tab");
            auto f = events_->focused("", "", 5s);
            if (!f) return std::nullopt;
            heard.push_back(f->role() + " '" + f->name() + "'");
            if (wanted(*f)) return f;
        }
        return std::nullopt;
    }
    // Starts the program with its `windows` (the bar and the memos of the data file) and waits
    // until the bar has the focus; the event log begins then.
    void startWithTheBarFocused(std::size_t windows) {
        startProgram();
        ASSERT_EQ(waitForWindows(windows, 20s).size(), windows);
        app_ = Accessible::application("fusenban", 20s);
        ASSERT_TRUE(app_) << "the program is not on the accessibility bus";
        auto bar = app_->find("frame", "ﾌｾﾝﾊﾞﾝ コントロール画面", 10s);
        ASSERT_TRUE(bar) << app_->dump();
        const auto barFocused = std::chrono::steady_clock::now() + 10s;
        while (!focusedIn(*bar) && std::chrono::steady_clock::now() < barFocused) std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(focusedIn(*bar)) << "the bar has no focus\n" << bar->dump();
        events_ = std::make_unique<EventLog>();
    }
    // Space on the bar's new-memo button: the editor, once its text has the focus.
    std::optional<Accessible> openTheEditor() {
        keys("space");
        auto editor = app_->find("dialog", "編集", 10s);
        EXPECT_TRUE(editor) << app_->dump();
        if (!editor) return std::nullopt;
        EXPECT_TRUE(events_->focused("text", "メモの本文", 10s)) << events_->heard();
        return editor;
    }
    Process wm_;
    std::optional<Accessible> app_;
};

// A new memo by keyboard alone: Tab to the swatch whose name and colours are heard, Space; Tab to
// the calendar's day (heard as today), Page Down to the next month, the arrows to its 11th as the
// reader says the days, Enter; Tab to OK. The memo holds the scheme and the date.
TEST_F(ScreenReaderKeys, MakeAMemoWithASchemeAndACalendarDateByWhatTheReaderHears) {
    writeBytes(
        dir_ / "FUSENBAN.INI",
        sjis::lit("[Start]\r\nTop=300\r\nLeft=9000\r\n[Default]\r\nD_Nen=1\r\nD_KanEi=1\r\nD_You=1\r\nD_Sep=-\r\n"
                  "[DefColor]\r\nBack1=255 255 160\r\nFore1=000 000 000\r\nName1=黄色\r\n"
                  "Back2=255 255 255\r\nFore2=192 000 000\r\nName2=至急\r\n"
                  "Back3=255 200 220\r\nFore3=000 000 000\r\nName3=\r\n"));
    ASSERT_NO_FATAL_FAILURE(startWithTheBarFocused(1));

    auto editor = openTheEditor();
    ASSERT_TRUE(editor);
    run("xdotool type --delay 60 'plan '");

    // The scheme: the pink one, unnamed, is heard by its number and colours.
    const std::string pink = "配色 3、桃色の地に黒い文字";
    std::vector<std::string> heard;
    auto swatch = tabTo([&](const Accessible& a) { return a.name() == pink; }, 8, heard);
    ASSERT_TRUE(swatch) << "no swatch was heard as " << pink << "; heard:\n" << events_->heard() << editor->dump();
    EXPECT_EQ(heard.front(), "label '黄色、黄色の地に黒い文字'");
    EXPECT_FALSE(swatch->has("selected")) << "the new memo is white on black, no scheme of the palette";
    keys("space");
    ASSERT_TRUE(events_->focused("text", "メモの本文", 5s)) << "the swatch gave the focus back to the text";
    EXPECT_TRUE(swatch->has("selected")) << editor->dump();
    auto first = editor->find("label", "黄色、黄色の地に黒い文字", 2s);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->has("selected"));

    // The calendar: Tab reaches one day, today's.
    heard.clear();
    auto cell = tabTo([](const Accessible& a) { return dayOf(a.name()).has_value(); }, 30, heard);
    ASSERT_TRUE(cell) << "Tab reached no day; heard:\n" << events_->heard();
    EXPECT_NE(cell->name().find("今日"), std::string::npos) << cell->name();
    const HeardDay today = *dayOf(cell->name());
    std::optional<Accessible> monthHeading;
    static const QRegularExpression yearMonth(QString::fromUtf8("^(\\d+)年(\\d+)月$"));
    std::function<void(const Accessible&)> look = [&](const Accessible& a) {
        for (const Accessible& c : a.children()) {
            if (c.role() == "label" && yearMonth.match(QString::fromStdString(c.name())).hasMatch()) monthHeading = c;
            look(c);
        }
    };
    look(*editor);
    ASSERT_TRUE(monthHeading) << editor->dump();
    const auto ym = yearMonth.match(QString::fromStdString(monthHeading->name()));
    EXPECT_EQ(ym.captured(2).toInt(), today.month) << "the heading and the day disagree";
    const int year = ym.captured(1).toInt() + (today.month == 12 ? 1 : 0), month = today.month % 12 + 1;
    EXPECT_EQ(cell->description(), monthHeading->name());
    EXPECT_FALSE(editor->find("table cell", "･", 1s)) << "an empty cell is offered to the reader";

    // Page Down: the focused day and the heading say the next month.
    keys("Next");
    std::optional<HeardDay> now;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        auto f = focusedIn(*editor);
        if (f && (now = dayOf(f->name())) && now->month == month) break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(now && now->month == month) << "the focused day does not say the next month\n" << editor->dump();
    const std::string announced = std::to_string(year) + "年" + std::to_string(month) + "月";
    const auto names = events_->newNames();
    std::string renamed;
    for (const std::string& n : names) renamed += n + "\n";
    EXPECT_NE(std::find(names.begin(), names.end(), announced), names.end()) << "the month was not announced:\n"
                                                                             << renamed;
    while (events_->focused("", "", 300ms)) {
    }  // what Page Down moved; each arrow below is heard on its own

    // The arrows, each decided by the day the reader says.
    for (int step = 0; step < 10 && now->day != 11; ++step) {
        const int off = 11 - now->day;
        keys(off >= 7 ? "Down" : off > 0 ? "Right" : off <= -7 ? "Up" : "Left");
        auto f = events_->focused("table cell", "", 5s);
        ASSERT_TRUE(f) << "the arrow moved to no day heard\n" << events_->heard();
        ASSERT_TRUE((now = dayOf(f->name()))) << f->name();
        ASSERT_EQ(now->month, month) << f->name();
    }
    ASSERT_EQ(now->day, 11);
    const int weekday = core::weekdayOf(year, month, 11);
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    EXPECT_EQ(now->weekday, kWeekdays[weekday - 1]);
    std::printf("--- the editor's swatches and calendar\n%s", editor->dump().c_str());
    keys("Return");
    ASSERT_TRUE(events_->focused("text", "メモの本文", 5s)) << "Enter on the day gave the text no focus";

    heard.clear();
    auto ok = tabTo([](const Accessible& a) { return a.role() == "push button" && a.name() == "OK"; }, 15, heard);
    ASSERT_TRUE(ok) << events_->heard();
    keys("space");
    ASSERT_FALSE(waitForWindowNamed("^編集$", false, 10s)) << "OK did not close the editor";
    ASSERT_EQ(waitForWindows(2, 10s).size(), 2u) << "no new memo";

    terminate();
    const std::string bytes = readBytes(dir_ / "FUSENBAN.DAT");
    ASSERT_GE(bytes.size(), core::kRecordBytes);
    const core::MemoRecord r =
        core::DecodeRecord(std::span<const char, core::kRecordBytes>(bytes.data(), core::kRecordBytes));
    std::string text(r.textField());
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, "plan " + core::DateText(1, 1, 1, "-", year, month, 11, weekday));
    EXPECT_EQ(r.BackColor, 0xDCC8FFu) << "the pink swatch's background";
    EXPECT_EQ(r.ForeColor, 0x000000u);
}

// The display settings by keyboard alone: Tab to the swatch heard by its name and colours, Space
// edits its background and Shift+F10 its text colour; the reader hears the frame change its name
// with the caption, and the edited swatch as selected.
TEST_F(ScreenReaderKeys, EditASwatchOfTheDisplaySettingsByWhatTheReaderHears) {
    writeBytes(dir_ / "FUSENBAN.INI",
               sjis::lit("[Start]\r\nTop=300\r\nLeft=9000\r\n[DefColor]\r\nBack1=255 255 160\r\nFore1=000 000 000\r\n"
                         "Name1=黄色\r\nBack2=255 255 255\r\nFore2=192 000 000\r\nName2=至急\r\n"));
    ASSERT_NO_FATAL_FAILURE(startWithTheBarFocused(1));

    // The bar's menu opens on its first item, and a reader says that item last: the bar, which
    // the window manager activates again once the menu has the keyboard, is not spoken after it.
    keys("Menu");
    ASSERT_TRUE(events_->focused("menu item", "左側整列", 10s)) << events_->heard();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(events_->lastTold(), "menu item '左側整列'") << events_->heard();
    keys("d");
    auto dialog = app_->find("dialog", "設定 - 表示画面", 10s);
    ASSERT_TRUE(dialog) << app_->dump();
    ASSERT_TRUE(events_->focused("push button", "OK", 10s)) << events_->heard();
    const std::string urgent = "至急、白の地に赤い文字";
    std::vector<std::string> heard;
    auto swatch = tabTo([&](const Accessible& a) { return a.name() == urgent; }, 6, heard);
    ASSERT_TRUE(swatch) << "no swatch was heard as " << urgent << "; heard:\n" << events_->heard() << dialog->dump();
    EXPECT_FALSE(swatch->has("selected")) << "nothing is edited before a swatch is pressed";
    EXPECT_TRUE(dialog->find("panel", "配色", 1s)) << dialog->dump();

    keys("space");
    EXPECT_TRUE(dialog->find("panel", "背景色", 5s)) << "the frame kept its name\n" << dialog->dump();
    EXPECT_TRUE(swatch->has("selected")) << dialog->dump();
    keys("shift+F10");
    EXPECT_TRUE(dialog->find("panel", "文字色", 5s)) << "the frame kept its name\n" << dialog->dump();
    auto first = dialog->find("label", "黄色、黄色の地に黒い文字", 1s);
    ASSERT_TRUE(first) << dialog->dump();
    EXPECT_FALSE(first->has("selected"));
    std::printf("--- the display settings, swatch 2 edited\n%s", dialog->dump().c_str());
    keys("Escape");
    EXPECT_FALSE(waitForWindowNamed("^設定 - 表示画面$", false, 10s)) << "Esc did not close the settings";
}

// A memo's delete question answered "no" leaves the keyboard on the memo it asked about, so the
// reader says that memo again (the window manager alone would hand it to the bar).
TEST_F(ScreenReaderKeys, CancellingTheDeleteQuestionComesBackToTheMemo) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "買い物\r\n牛乳", 0xA0FFFFu)}));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=9000\r\n"));
    ASSERT_NO_FATAL_FAILURE(startWithTheBarFocused(2));
    // What the reader said last becomes `what` within the time, and stays so for a second.
    const auto toldLast = [&](const std::string& what, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (events_->lastTold() != what && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(100ms);
        std::this_thread::sleep_for(1s);
        return events_->lastTold();
    };

    keys("Tab");
    ASSERT_EQ(toldLast("frame '買い物'", 10s), "frame '買い物'");
    keys("shift+F10");
    ASSERT_TRUE(events_->focused("menu item", "編集...", 10s)) << events_->heard();
    keys("l");
    ASSERT_TRUE(app_->find("alert", "削除 - ログ保存", 10s)) << app_->dump();
    ASSERT_TRUE(events_->focused("push button", "キャンセル", 10s)) << events_->heard();
    keys("Escape");
    EXPECT_EQ(toldLast("frame '買い物'", 5s), "frame '買い物'") << events_->heard();
    EXPECT_EQ(programWindows().size(), 2u) << "the memo is gone";
}

// The help, by keyboard alone: the viewer opens named by its topic, Tab reaches the topic's first
// link and Enter follows it; the viewer is then named by the new topic.
TEST_F(ScreenReaderTask, FollowALinkOfTheHelpByKeyboard) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    ASSERT_EQ(waitForWindows(1, 20s).size(), 1u);
    auto app = Accessible::application("fusenban", 20s);
    ASSERT_TRUE(app) << "the program is not on the accessibility bus";
    run("xdotool mousemove 330 30 sleep 0.2 click 3 sleep 0.8 key k");  // この画面の説明
    auto viewer = app->find("frame", "コントロール画面", 10s);
    ASSERT_TRUE(viewer) << "the viewer is not named by its topic\n" << app->dump();
    EXPECT_TRUE(viewer->find("list", "項目の一覧", 2s)) << viewer->dump();
    auto topic = viewer->find("label", "コントロール画面", 2s);  // read-only text
    ASSERT_TRUE(topic) << viewer->dump();
    // Into the topic's text, to its first link (the editor's), and follow it.
    const ScreenBox b = topic->extents();
    run("xdotool mousemove " + std::to_string(b.x + b.width - 20) + " " + std::to_string(b.y + b.height - 20) +
        " sleep 0.2 click 1 sleep 0.2 key ctrl+Home sleep 0.2 key Tab sleep 0.3 key Return");
    EXPECT_TRUE(app->find("frame", "メモの編集 (編集画面)", 10s)) << "the link was not followed\n" << app->dump();
}

// The bar, a memo and the dialogs of the bar's menu, each as a reader finds it: windows named for
// what they are, and no control whose name says nothing. Each tree is printed for the record.
TEST_F(ScreenReaderTask, EveryWindowIsNamedAndEveryControlSaysWhatItIs) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "買い物\r\n牛乳", 0xA0FFFFu)}));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    ASSERT_EQ(waitForWindows(2, 20s).size(), 2u);
    auto app = Accessible::application("fusenban", 20s);
    ASSERT_TRUE(app) << "the program is not on the accessibility bus";

    auto bar = app->find("frame", "ﾌｾﾝﾊﾞﾝ コントロール画面", 10s);
    ASSERT_TRUE(bar) << app->dump();
    auto clock = bar->find("label", "", 2s);
    ASSERT_TRUE(clock) << bar->dump();
    EXPECT_EQ(bar->description(), clock->name()) << "the bar reads out its clock";
    auto memoWindow = app->find("frame", "買い物", 10s);
    ASSERT_TRUE(memoWindow) << "a memo is named by its first line\n" << app->dump();
    EXPECT_EQ(memoWindow->description(), "買い物\n牛乳") << "lines as lines, no CR";
    for (const Accessible& w : {*bar, *memoWindow})
        EXPECT_EQ(unnamedControls(w), std::vector<std::string>{}) << w.dump();
    std::printf("--- the bar and the memo\n%s", app->dump().c_str());

    const std::string onTheBar = "330 30", onTheMemo = "210 210";
    const struct {
        const std::string& where;  // the window whose menu opens it
        const char* key;
        const char* caption;
    } dialogs[] = {{onTheBar, "c", "設定 - ｺﾝﾄﾛｰﾙ画面"},
                   {onTheBar, "d", "設定 - 表示画面"},
                   {onTheBar, "a", "バージョン情報"},
                   {onTheMemo, "e", "編集"}};
    for (const auto& d : dialogs) {
        run("xdotool mousemove " + d.where + " sleep 0.2 click 3 sleep 0.8 key " + d.key);
        ASSERT_TRUE(waitForWindowNamed(std::string("^") + d.caption + "$", true, 10s)) << d.caption;
        auto dialog = app->find("dialog", d.caption, 10s);
        ASSERT_TRUE(dialog) << app->dump();
        EXPECT_EQ(unnamedControls(*dialog), std::vector<std::string>{}) << dialog->dump();
        // The colour values are told before a colour is chosen, and the input-method button by
        // what it does, its state in words.
        if (std::string(d.caption) == "設定 - 表示画面") {
            EXPECT_TRUE(dialog->find("label", "赤の値", 2s)) << dialog->dump();
        }
        if (std::string(d.caption) == "編集") {
            auto ime = dialog->find("push button", "日本語入力の切り替え", 2s);
            ASSERT_TRUE(ime) << dialog->dump();
            EXPECT_NE(ime->description().find("日本語入力"), std::string::npos) << ime->description();
            // A character Shift-JIS cannot hold, typed into the text: the reader hears it go.
            auto text = dialog->find("text", "メモの本文", 2s);
            ASSERT_TRUE(text);
            EventLog events;
            const std::size_t windows = programWindows().size();
            const ScreenBox b = text->extents();
            run("xdotool mousemove " + std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height / 2) +
                " sleep 0.2 click 1 sleep 0.2 key ctrl+End sleep 0.2 type --delay 100 '😀'");
            const auto end = std::chrono::steady_clock::now() + 5s;
            std::vector<std::string> removed;
            while (std::chrono::steady_clock::now() < end) {
                removed = events.removedTexts();
                if (std::find(removed.begin(), removed.end(), "😀") != removed.end()) break;
                std::this_thread::sleep_for(100ms);
            }
            EXPECT_NE(std::find(removed.begin(), removed.end(), "😀"), removed.end())
                << "the refused character went without a word; removed: " << removed.size();
            // The refusal's message (captioned with the program's title, like the bar and the memo):
            // closed once it is there, so that the next Escape reaches the editor.
            EXPECT_EQ(waitForWindows(windows + 1, 10s).size(), windows + 1) << "no message for the refusal";
            run("xdotool key Escape");
            EXPECT_EQ(waitForWindows(windows, 10s).size(), windows);
        }
        std::printf("--- %s\n%s", d.caption, dialog->dump().c_str());
        run("xdotool key Escape");
        ASSERT_FALSE(waitForWindowNamed(std::string("^") + d.caption + "$", false, 10s)) << d.caption;
    }

    // The help viewer, opened on the bar's topic.
    run("xdotool mousemove " + onTheBar + " sleep 0.2 click 3 sleep 0.8 key k");  // この画面の説明
    auto viewer = app->find("frame", "コントロール画面", 10s);
    ASSERT_TRUE(viewer) << app->dump();
    // Into the empty search box for the first time: a reader hears the box itself, not only its
    // caret (Orca takes a caret move that comes first as the focus and keeps silent).
    EventLog events;
    run("xdotool key Tab sleep 0.5");  // from 目次, where the viewer opens
    const std::vector<std::string> story = events.story();
    const auto focus = std::find(story.begin(), story.end(), "focus text '検索'");
    EXPECT_NE(focus, story.end()) << viewer->dump();
    EXPECT_EQ(std::find(story.begin(), focus, "caret text '検索'"), focus) << "the caret came before the focus";
    run("xdotool type --delay 100 memo");  // a search, so its clear button shows
    EXPECT_TRUE(viewer->find("push button", "検索語を消す", 5s)) << viewer->dump();
    // The box's label, which a reader says as the box's name, without the key hint "(S):".
    EXPECT_TRUE(viewer->find("label", "検索", 2s)) << viewer->dump();
    EXPECT_EQ(unnamedControls(*viewer), std::vector<std::string>{}) << viewer->dump();
    std::printf("--- the help viewer\n%s", viewer->dump().c_str());
}

// ---- The calendar as a table ----

// The calendar by keyboard, as a reader that walks tables hears it: the day Tab reaches is a cell of
// the month's table, and the table tells its row, its column and its weekday's header, also after
// an arrow has moved the focus.
TEST_F(ScreenReaderKeys, TheFocusedDayIsACellOfTheMonthsTableWithItsRowColumnAndWeekday) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=9000\r\n"));
    ASSERT_NO_FATAL_FAILURE(startWithTheBarFocused(1));
    auto editor = openTheEditor();
    ASSERT_TRUE(editor);

    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    static const QRegularExpression yearMonth(QString::fromUtf8("^(\\d+)年(\\d+)月$"));
    // The place the table gives the heard day, against the place of that day in its month.
    auto checkPlace = [&](const Accessible& cell) {
        SCOPED_TRACE(cell.name());
        EXPECT_EQ(cell.role(), "table cell");
        const auto day = dayOf(cell.name());
        ASSERT_TRUE(day);
        const auto table = cell.parent();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->role(), "table");
        const auto ym = yearMonth.match(QString::fromStdString(table->name()));
        ASSERT_TRUE(ym.hasMatch()) << "the table is not named by its month: " << table->name();
        EXPECT_EQ(ym.captured(2).toInt(), day->month);
        EXPECT_EQ(table->tableSize(), (std::pair<int, int>(6, 7)));
        const int first = core::weekdayOf(ym.captured(1).toInt(), day->month, 1) - 1;  // 0 Sunday
        const int index = first + day->day - 1;
        const auto place = cell.placeInTable();
        ASSERT_TRUE(place) << editor->dump();
        EXPECT_EQ(place->row, index / 7);
        EXPECT_EQ(place->column, index % 7);
        EXPECT_EQ(place->columnHeader, std::string(kWeekdays[index % 7]) + "曜日");
        EXPECT_EQ(day->weekday, kWeekdays[index % 7]);
        const auto same = table->tableCell(place->row, place->column);
        ASSERT_TRUE(same);
        EXPECT_EQ(same->name(), cell.name());
        // The last cell never holds a day (no month fills 37 cells), and is passed by.
        const auto last = table->tableCell(5, 6);
        ASSERT_TRUE(last);
        EXPECT_FALSE(last->showing()) << last->name();
    };

    std::vector<std::string> heard;
    auto cell = tabTo([](const Accessible& a) { return dayOf(a.name()).has_value(); }, 30, heard);
    ASSERT_TRUE(cell) << "Tab reached no day; heard:\n" << events_->heard();
    checkPlace(*cell);
    while (events_->focused("", "", 300ms)) {
    }
    for (const char* key : {"Right", "Down"}) {
        keys(key);
        auto moved = events_->focused("table cell", "", 5s);
        ASSERT_TRUE(moved) << key << " moved to no day heard\n" << events_->heard();
        checkPlace(*moved);
    }

    // A new month: every day cell that comes or goes is told so, or a reader keeps reading the
    // cells as they were (Orca left the new month's first days out of the row it read).
    const auto table = cell->parent();
    ASSERT_TRUE(table);
    auto showingCells = [&] {
        std::vector<bool> out;
        for (int i = 0; i < 42; ++i) {
            const auto c = table->tableCell(i / 7, i % 7);
            out.push_back(c && c->showing());
        }
        return out;
    };
    const std::vector<bool> before = showingCells();
    const std::size_t toldBefore = events_->shownOrHidden().size();
    keys("Next");
    ASSERT_TRUE(events_->focused("table cell", "", 5s)) << events_->heard();
    std::this_thread::sleep_for(500ms);
    const std::vector<bool> after = showingCells();
    std::set<int> told;
    const std::vector<Accessible> changes = events_->shownOrHidden();
    for (std::size_t i = toldBefore; i < changes.size(); ++i)
        if (const auto place = changes[i].placeInTable()) told.insert(place->row * 7 + place->column);
    for (int i = 0; i < 42; ++i)
        if (before[i] != after[i]) {
            EXPECT_TRUE(told.count(i)) << "cell " << i / 7 << "," << i % 7 << " changed untold";
        }
}

// ---- Reading the memos ----

// The day `days` after today, as the program counts it (the local date), as a placeholder writes it.
// Written in the last minute of a day, it would be counted from the next: that minute is waited out.
std::string placeholderIn(int days) {
    std::time_t now = std::time(nullptr);
    std::tm day{};
    ::localtime_r(&now, &day);
    const int toMidnight = 86400 - (day.tm_hour * 3600 + day.tm_min * 60 + day.tm_sec);
    if (toMidnight < 60) {
        std::this_thread::sleep_for(std::chrono::seconds(toMidnight + 2));
        now = std::time(nullptr);
        ::localtime_r(&now, &day);
    }
    day.tm_mday += days;
    day.tm_hour = 12;  // clear of a change of summer time
    std::mktime(&day);
    char text[32];
    std::snprintf(text, sizeof text, "{%04d/%02d/%02d}", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

// Every memo read from the bar by keyboard alone: Tab, then the arrows, each step decided by the
// focus the reader hears; each memo is heard by its first line, and its text interface gives the
// whole text as it shows (the day count counted, lines as lines). A memo clicked or brought to the
// front by the window manager is heard as well.
TEST_F(ScreenReaderKeys, ReadEveryMemosTextFromTheBarByWhatTheReaderHears) {
    const struct {
        int left, top;
        std::string stored;
        std::string name;
        std::vector<std::string> lines;
    } memos[] = {
        {3000, 3000, "買い物\r\n牛乳\r\nパン", "買い物", {"買い物\n", "牛乳\n", "パン"}},
        {4500, 6000, "締切" + placeholderIn(10) + "\r\n資料を送る", "締切あと10日", {"締切あと10日\n", "資料を送る"}},
        {3000, 9000, "電話する", "電話する", {"電話する"}},
    };
    std::vector<core::MemoRecord> records;
    for (const auto& m : memos) records.push_back(memo(m.left, m.top, m.stored));
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf(records));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=9000\r\n"));
    startProgram();
    const auto windows = waitForWindows(4, 20s);
    ASSERT_EQ(windows.size(), 4u);
    auto app = Accessible::application("fusenban", 20s);
    ASSERT_TRUE(app) << "the program is not on the accessibility bus";
    auto bar = app->find("frame", "ﾌｾﾝﾊﾞﾝ コントロール画面", 10s);
    ASSERT_TRUE(bar) << app->dump();
    ASSERT_TRUE(waitUntil([&] { return focusedIn(*bar).has_value(); }, 10s)) << "the bar has no focus\n" << bar->dump();
    events_ = std::make_unique<EventLog>();

    // A memo reached without the keyboard, by a click or by the window manager (as a pager or
    // Alt+Tab does), is heard with its text; Esc leads back to the bar.
    const auto windowOf = [&](int left, int top) {
        const auto w = std::find_if(windows.begin(), windows.end(),
                                    [&](const WindowBox& b) { return b.x == left / 15 && b.y == top / 15; });
        return w == windows.end() ? std::string() : w->id;
    };
    const struct {
        const char* how;
        int memo;
    } reaches[] = {{"a click", 1}, {"the window manager", 2}};
    for (const auto& r : reaches) {
        const auto& m = memos[r.memo];
        if (std::string(r.how) == "a click") {
            run("xdotool mousemove " + std::to_string(m.left / 15 + 10) + " " + std::to_string(m.top / 15 + 10) +
                " sleep 0.2 click 1");
        } else {
            const std::string id = windowOf(m.left, m.top);
            ASSERT_FALSE(id.empty()) << m.name;
            run("xdotool windowactivate " + id);
        }
        auto heard = events_->focused("frame", m.name, 5s);
        ASSERT_TRUE(heard) << "the memo reached by " << r.how << " was not heard; heard:\n" << events_->heard();
        std::string whole;
        for (const std::string& l : m.lines) whole += l;
        EXPECT_EQ(heard->text(), whole) << r.how;
        keys("Escape");
        ASSERT_TRUE(events_->focused("push button", "新規メモ", 5s)) << events_->heard();
    }

    std::set<std::string> unheard;
    for (const auto& m : memos) unheard.insert(m.name);
    const char* const steps[] = {"Tab", "Down", "Right"};
    for (int step = 0; step < 6 && !unheard.empty(); ++step) {
        keys(steps[std::min(step, 2)]);
        auto heard = events_->focused("", "", 5s);
        ASSERT_TRUE(heard) << steps[std::min(step, 2)] << " was heard as nothing; heard so far:\n" << events_->heard();
        const auto m =
            std::find_if(std::begin(memos), std::end(memos), [&](const auto& m) { return heard->name() == m.name; });
        ASSERT_NE(m, std::end(memos)) << "heard " << heard->role() << " '" << heard->name() << "', no memo";
        EXPECT_EQ(heard->role(), "frame") << m->name << ": the memo's window is what has the focus";
        EXPECT_TRUE(heard->has("focused")) << m->name;
        std::string whole;
        for (const std::string& l : m->lines) whole += l;
        EXPECT_EQ(heard->text(), whole) << m->name << ": the text interface";
        EXPECT_EQ(heard->lines(), m->lines) << m->name;
        EXPECT_EQ(heard->description(), whole) << m->name << ": what Orca reads with the name";
        unheard.erase(m->name);
    }
    std::string left;
    for (const std::string& n : unheard) left += n + "\n";
    EXPECT_TRUE(unheard.empty()) << "memos never heard:\n" << left << "heard:\n" << events_->heard();
    // Tab past the last memo leads back to the bar.
    keys("Tab");
    auto back = events_->focused("", "", 5s);
    ASSERT_TRUE(back) << events_->heard();
    EXPECT_EQ(back->role() + " '" + back->name() + "'", "push button '新規メモ'");
}

// ---- Links of the help and entries of the lists ----

// The topic of the control bar, as a reader lists its links: each by its words, with an action
// that follows it; Tab from link to link is heard link by link, and Press on one follows it (one
// further down, not shown, to the short topic of the about box).
TEST_F(ScreenReaderTask, ListTheLinksOfAHelpTopicHearThemByTabAndFollowOneByItsAction) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    ASSERT_EQ(waitForWindows(1, 20s).size(), 1u);
    auto app = Accessible::application("fusenban", 20s);
    ASSERT_TRUE(app) << "the program is not on the accessibility bus";
    events_ = std::make_unique<EventLog>();
    run("xdotool mousemove 330 30 sleep 0.2 click 3 sleep 0.8 key k");  // この画面の説明
    auto viewer = app->find("frame", "コントロール画面", 10s);
    ASSERT_TRUE(viewer) << app->dump();
    auto topic = viewer->find("label", "コントロール画面", 2s);
    ASSERT_TRUE(topic) << viewer->dump();

    std::vector<std::string> names;
    std::optional<Accessible> aboutLink;  // to the short topic of the about box, further down
    for (const Accessible& link : topic->findAll("link")) {
        names.push_back(link.name());
        if (link.name() == "版数") aboutLink = link;
    }
    ASSERT_GE(names.size(), 3u) << topic->dump();
    EXPECT_EQ(names[0], "編集画面");
    EXPECT_EQ(names[1], "書式");
    ASSERT_TRUE(aboutLink) << topic->dump();
    const std::vector<std::string> actions = aboutLink->actions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "Press"), actions.end());
    auto clockLink = topic->find("link", "書式", 2s);
    ASSERT_TRUE(clockLink) << "a link on screen shows" << topic->dump();
    const ScreenBox link = clockLink->extents(), text = topic->extents();
    EXPECT_GT(link.width, 0);
    EXPECT_TRUE(link.x >= text.x && link.y >= text.y && link.x + link.width <= text.x + text.width)
        << "the link stands outside the text";

    // Into the text, then Tab: the links are heard one by one.
    run("xdotool mousemove " + std::to_string(text.x + text.width - 20) + " " +
        std::to_string(text.y + text.height - 20) + " sleep 0.2 click 1 sleep 0.2 key ctrl+Home sleep 0.3");
    run("xdotool key Tab");
    EXPECT_TRUE(events_->focused("link", "編集画面", 5s)) << events_->heard();
    run("xdotool key Tab");
    auto heard = events_->focused("link", "書式", 5s);
    ASSERT_TRUE(heard) << events_->heard();
    EXPECT_TRUE(heard->has("focused"));

    // The viewer is renamed by the topic it goes to: heard as it happens, without walking the tree.
    ASSERT_TRUE(aboutLink->act("Press"));
    const auto end = std::chrono::steady_clock::now() + 10s;
    std::vector<std::string> renamed = events_->newNames();
    while (std::find(renamed.begin(), renamed.end(), "バージョン情報") == renamed.end() &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(100ms);
        renamed = events_->newNames();
    }
    EXPECT_NE(std::find(renamed.begin(), renamed.end(), "バージョン情報"), renamed.end())
        << "the link was not followed\n"
        << app->dump();
    // The topic list marks the new topic; the focus stays in the text, and the reader is not told
    // it went into the list.
    EXPECT_FALSE(events_->focused("list item", "", 2s)) << events_->heard();
}

// Every focus heard until none comes for a moment: the last of them.
std::optional<Accessible> lastHeard(EventLog& events) {
    std::optional<Accessible> last;
    while (auto f = events.focused("", "", 700ms)) last = f;
    return last;
}

// Tab into a phrase list, Down to the second phrase, Tab out: the phrase is no longer focused to
// a reader, whose "where am I" finds the control that has the focus; Shift+Tab back finds the
// same phrase. Nothing is inserted on the way.
TEST_F(ScreenReaderKeys, APhraseIsNotFocusedAfterTabLeftItsList) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=9000\r\n"));
    writeBytes(dir_ / "FUSENBAN.TXT", sjis::lit("[LIST0]\r\n至急\r\n済\r\n[LIST1]\r\n会議\r\n"));
    ASSERT_NO_FATAL_FAILURE(startWithTheBarFocused(1));
    auto editor = openTheEditor();
    ASSERT_TRUE(editor);

    // A list heard as it gains the focus is heard with its current phrase after it: Tab on until
    // the last thing heard is the first phrase of the first list.
    std::optional<Accessible> first;
    for (int i = 0; i < 30 && !(first && first->role() == "list item" && first->name() == "至急"); ++i) {
        keys("Tab");
        first = lastHeard(*events_);
    }
    ASSERT_TRUE(first && first->name() == "至急") << "no phrase was heard; heard:\n" << events_->heard();
    keys("Down");
    auto second = events_->focused("list item", "済", 5s);
    ASSERT_TRUE(second) << events_->heard();
    EXPECT_TRUE(second->has("focused"));

    keys("Tab");
    auto next = lastHeard(*events_);
    ASSERT_TRUE(next) << events_->heard();
    EXPECT_NE(next->role(), "list item");
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(second->has("focused")) << "the phrase kept the focus after Tab left its list";
    auto whereAmI = focusedIn(*editor);
    ASSERT_TRUE(whereAmI) << editor->dump();
    EXPECT_EQ(whereAmI->role() + " '" + whereAmI->name() + "'", next->role() + " '" + next->name() + "'");

    keys("shift+Tab");
    auto back = lastHeard(*events_);
    ASSERT_TRUE(back) << events_->heard();
    EXPECT_EQ(back->role() + " '" + back->name() + "'", "list item '済'") << "the current phrase was lost";
    EXPECT_TRUE(second->has("focused"));
    auto memoText = editor->find("text", "メモの本文", 2s);
    ASSERT_TRUE(memoText);
    EXPECT_EQ(memoText->text().value_or(""), "") << "a phrase was inserted";
}

}  // namespace

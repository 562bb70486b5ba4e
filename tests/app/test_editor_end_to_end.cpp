// The memo editor in the real program on Xvfb: a real double click on a memo opens it, typed keys
// change the text, OK shows the new text on the memo and SIGTERM writes exactly that record; the
// bar's new-memo button makes a memo that is there again after a restart, and memos made with
// Continue step aside from taken places and show.
#include "tests/app/e2e_fixture.h"
#include "tests/app/e2e_screen.h"

namespace {

using namespace fusen_test;

constexpr int kDesignHeightPx = 4980 / kTpp;  // the editor's area below its menu bar

// The editor's window once it is on the screen.
std::optional<WindowBox> waitForEditor(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        for (const WindowBox& b : windowsNamed("^編集$"))
            if (b.height > kDesignHeightPx) return b;  // sized, with its menu bar
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

// A point of the editor given in twips of its area below the menu bar.
std::string at(const WindowBox& editor, int leftTwips, int topTwips) {
    const int menuBar = editor.height - kDesignHeightPx;
    return std::to_string(editor.x + leftTwips / kTpp) + " " + std::to_string(editor.y + menuBar + topTwips / kTpp);
}

// OK: CmdOK at 4320, 3360, 1335 x 495.
void pressOk(const WindowBox& editor) { run("xdotool mousemove " + at(editor, 4320 + 660, 3360 + 240) + " click 1"); }

bool editorGone(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (run("xdotool search --onlyvisible --name '^編集$' 2>/dev/null").empty()) return true;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

TEST_F(EndToEnd, ADoubleClickEditsAMemoAndTheEndSavesExactlyTheNewText) {
    const std::vector<core::MemoRecord> memos = {memo(3000, 3000, "old", 0xA0FFFFu),
                                                 memo(6000, 6000, "other", 0xC8C8FFu)};
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf(memos));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=9000\r\n"));
    startProgram();
    const auto windows = waitForWindows(3, 20s);
    ASSERT_EQ(placesOf(windows), (Places{{200, 200}, {400, 400}, {600, 20}}));
    const int widthBefore = windows[0].width;

    run("xdotool mousemove 210 210 sleep 0.2 click --repeat 2 --delay 60 1");
    const auto editor = waitForEditor(10s);
    ASSERT_TRUE(editor) << "the double click opened no editor";
    std::this_thread::sleep_for(300ms);
    // The caret stands at the end of the text: take the old text back and type the new one.
    run("xdotool key --delay 40 BackSpace BackSpace BackSpace sleep 0.1 type --delay 40 'edited memo'");
    std::this_thread::sleep_for(300ms);
    pressOk(*editor);
    ASSERT_TRUE(editorGone(10s)) << "OK left the editor open";

    // The memo shows the longer text at once: its window has grown; the others stayed.
    std::vector<WindowBox> after;
    const auto end = std::chrono::steady_clock::now() + 10s;
    do {
        after = programWindows();
        if (after.size() == 3 && after[0].width > widthBefore) break;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_GT(after[0].width, widthBefore);
    EXPECT_EQ(placesOf(after), (Places{{200, 200}, {400, 400}, {600, 20}}));

    terminate();
    std::vector<core::MemoRecord> saved = memos;
    saved[0].setText("edited memo");
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf(saved));
}

TEST_F(EndToEnd, TheNewMemoButtonMakesAMemoThatSurvivesARestart) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    startProgram();
    ASSERT_EQ(placesOf(waitForWindows(1, 20s)), (Places{{300, 20}}));

    run("xdotool mousemove 310 30 sleep 0.2 click 1");  // the new-memo button at the bar's left end
    const auto editor = waitForEditor(10s);
    ASSERT_TRUE(editor) << "the new-memo button opened no editor";
    std::this_thread::sleep_for(300ms);
    run("xdotool type --delay 40 'new memo'");
    std::this_thread::sleep_for(300ms);
    pressOk(*editor);
    ASSERT_TRUE(editorGone(10s));
    // The new memo's corner at the middle of the 1024 x 768 screen.
    const Places shown = {{300, 20}, {512, 384}};
    EXPECT_EQ(waitForPlaces(shown, 10s), shown);

    terminate();
    core::MemoRecord want;
    want.InUse = 1;
    want.FontSize = 12;
    want.Left = 512 * kTpp;
    want.Top = 384 * kTpp;
    want.BackColor = 0xFFFFFF;
    want.ForeColor = 0;
    want.setText("new memo");
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf({want}));

    startProgram();
    EXPECT_EQ(placesOf(waitForWindows(2, 20s)), shown);
    terminate();
    EXPECT_EQ(readBytes(dir_ / "FUSENBAN.DAT"), fileOf({want}));
}

// Memos made one after another with Continue, where yesterday's larger memo already lies: each
// new one steps aside from the taken place and lies on top, so that its own colour shows.
TEST_F(EndToEnd, MemosMadeWithContinueAreVisibleAfterTheEditorCloses) {
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=4500\r\n"));
    // Yesterday's memo at the middle of the screen, pale blue and larger than the new ones.
    writeBytes(dir_ / "FUSENBAN.DAT",
               fileOf({memo(512 * kTpp, 384 * kTpp, "昨日のメモ\r\nとても長い二行目の文字列です", 0xFFE0B4)}));
    startProgram();
    ASSERT_EQ(waitForWindows(2, 20s).size(), 2u);

    run("xdotool mousemove 310 30 sleep 0.2 click 1");
    for (const char* text : {"one", "two"}) {
        const auto editor = waitForEditor(10s);
        ASSERT_TRUE(editor) << "no editor for " << text;
        std::this_thread::sleep_for(300ms);
        run(std::string("xdotool type --delay 40 ") + text);
        std::this_thread::sleep_for(300ms);
        if (std::string(text) == "one") {
            run("xdotool mousemove " + at(*editor, 4320 + 660, 3870 + 240) + " click 1");  // Continue
            // The memo is there before the next editor opens.
            ASSERT_EQ(waitForWindows(3, 10s).size(), 3u);
        } else {
            pressOk(*editor);
        }
    }
    ASSERT_TRUE(editorGone(10s));
    // A step of 300 twips (20 pixels) down and right for each taken place.
    const auto windows = waitForWindows(4, 10s);
    ASSERT_EQ(placesOf(windows), (Places{{300, 20}, {512, 384}, {532, 404}, {552, 424}}));
    std::this_thread::sleep_for(500ms);
    for (const WindowBox& w : windows) {
        if (w.x < 530) continue;  // the bar and yesterday's memo
        SCOPED_TRACE(std::to_string(w.x));
        const int white = countPixels(w.x, w.y, w.width, w.height, isColour(255, 255, 255));
        EXPECT_GT(white, w.width * w.height / 2) << "the new memo lies under another";
    }
}

}  // namespace

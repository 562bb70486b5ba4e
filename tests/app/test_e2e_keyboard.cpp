// The program by keyboard alone, under a window manager that gives the bar the focus as a
// desktop does: no pointer event at all, only keys. From the bar a new memo is written and given
// a colour scheme with a swatch, another memo is reached with Tab and edited, and a third one,
// reached with Shift+Tab, is deleted from its menu; the data file then holds exactly that.
#include <algorithm>

#include "core/record_codec.h"
#include "tests/app/e2e_fixture.h"

namespace {

using namespace fusen_test;

class KeyboardOnly : public EndToEndUnderOpenbox {
protected:
    // Keys as xdotool names them, one after the other, with time for each to be handled.
    static void keys(const std::string& names) { run("xdotool key --delay 120 " + names); }
    static std::string times(int n, const std::string& key) {
        std::string s;
        for (int i = 0; i < n; ++i) s += key + " ";
        return s;
    }

    static bool windowShown(const std::string& caption, bool shown, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        do {
            if (windowsNamed("^" + caption + "$").empty() != shown) return true;
            std::this_thread::sleep_for(100ms);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // The place of the window that has the keyboard focus.
    static std::string focusedPlace() {
        std::istringstream geo(run("xdotool getwindowfocus getwindowgeometry --shell 2>/dev/null"));
        std::string line, x, y;
        while (std::getline(geo, line)) {
            if (line.rfind("X=", 0) == 0) x = line.substr(2);
            if (line.rfind("Y=", 0) == 0) y = line.substr(2);
        }
        return x + "," + y;
    }
    static bool focusAt(const std::string& place, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        do {
            if (focusedPlace() == place) return true;
            std::this_thread::sleep_for(100ms);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

};

// Swatch 2 is pink with dark blue text; the editor's tab order is the text, the eight swatches,
// the font size, then OK.
TEST_F(KeyboardOnly, MakeAMemoWithASwatchEditAnotherAndDeleteAThird) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "first"), memo(6000, 9000, "last")}));
    writeBytes(dir_ / "FUSENBAN.INI", sjis::lit("[Start]\r\nTop=300\r\nLeft=9000\r\n[DefColor]\r\nBack2=255 200 200\r\n"
                                                "Fore2=000 000 128\r\nName2=pink\r\n"));
    startProgram();
    ASSERT_EQ(waitForWindows(3, 20s).size(), 3u);
    ASSERT_TRUE(focusAt("600,20", 10s)) << "the bar has no focus but " << focusedPlace();

    // A new memo: the bar's button, a text, swatch 2, OK.
    keys("space");
    ASSERT_TRUE(windowShown("編集", true, 10s)) << "Space on the bar opened no editor";
    std::this_thread::sleep_for(300ms);
    run("xdotool type --delay 60 kbd");
    keys("Tab Tab space " + times(10, "Tab") + "Return");
    ASSERT_TRUE(windowShown("編集", false, 10s)) << "the editor stayed open";
    ASSERT_EQ(waitForWindows(4, 10s).size(), 4u) << "no new memo";

    // The memo highest up is the first after the bar: edit it.
    ASSERT_TRUE(focusAt("600,20", 10s)) << "the focus did not come back to the bar";
    keys("Tab");
    ASSERT_TRUE(focusAt("200,200", 10s)) << "Tab on the bar did not reach the first memo";
    keys("Return");
    ASSERT_TRUE(windowShown("編集", true, 10s)) << "Enter on a memo opened no editor";
    std::this_thread::sleep_for(300ms);
    run("xdotool type --delay 60 ' edited'");
    keys(times(10, "Tab") + "Return");
    ASSERT_TRUE(windowShown("編集", false, 10s)) << "OK did not close the editor";

    // The lowest memo is the last: Shift+Tab from the bar, its menu, 廃棄, then OK (not the default).
    ASSERT_TRUE(focusAt("600,20", 10s));
    keys("shift+Tab");
    ASSERT_TRUE(focusAt("400,600", 10s)) << "Shift+Tab on the bar did not reach the last memo";
    keys("Menu d");
    ASSERT_TRUE(windowShown("削除 - 廃棄", true, 10s)) << "the memo menu's delete asked nothing";
    // Enter answers ｷｬﾝｾﾙ, the question's default: the memo stays. Shift+Tab reaches OK.
    keys("Return");
    ASSERT_TRUE(windowShown("削除 - 廃棄", false, 10s));
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(programWindows().size(), 4u) << "Enter on the delete question deleted the memo";
    ASSERT_TRUE(focusAt("400,600", 10s)) << "the question did not give the keyboard back to its memo but "
                                         << focusedPlace();
    keys("Menu d");
    ASSERT_TRUE(windowShown("削除 - 廃棄", true, 10s));
    keys("shift+Tab Return");
    ASSERT_TRUE(windowShown("削除 - 廃棄", false, 10s));
    ASSERT_EQ(waitForWindows(3, 10s).size(), 3u) << "the memo was not deleted";

    terminate();
    const std::string bytes = readBytes(dir_ / "FUSENBAN.DAT");
    ASSERT_EQ(bytes.size() % core::kRecordBytes, 0u);
    std::vector<core::MemoRecord> inUse;
    for (std::size_t at = 0; at < bytes.size(); at += core::kRecordBytes) {
        const core::MemoRecord r =
            core::DecodeRecord(std::span<const char, core::kRecordBytes>(bytes.data() + at, core::kRecordBytes));
        if (r.inUse()) inUse.push_back(r);
    }
    auto text = [](const core::MemoRecord& r) {
        std::string t(r.textField());
        return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    ASSERT_EQ(inUse.size(), 2u);
    EXPECT_EQ(text(inUse[0]), "first edited");
    EXPECT_EQ(text(inUse[1]), "kbd");
    EXPECT_EQ(inUse[1].BackColor, 0xC8C8FFu) << "the swatch's background";
    EXPECT_EQ(inUse[1].ForeColor, 0x800000u) << "the swatch's text colour";
}

}  // namespace

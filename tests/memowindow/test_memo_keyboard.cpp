// The memos from the keyboard: they are windows of their own outside the window list, so the
// bar leads to them and they lead on to one another in reading order (top down, then left to
// right), with a focus mark on the memo reached; Enter edits it, Esc goes back to the bar.
#include <QKeyEvent>
#include <QTest>
#include <vector>

#include "tests/memowindow/memo_fixture.h"

namespace {

using memotest::MemoFixture;

class MemoKeyboardTest : public MemoFixture {
protected:
    MemoKeyboardTest() {
        // Slot numbers out of reading order on purpose.
        useMemo(5, 3000, 1500, "右");
        useMemo(2, 600, 1500, "左");
        useMemo(9, 600, 300, "上");
        useMemo(0, 6000, 6000, "下");
        memos->RefreshMemos(0, core::kMemoSlots - 1);
        memos->setBarHook([this] { ++backToBar; });
        QObject::connect(memos.get(), &memowindow::MemoWindows::editRequested, [this](int i) { edited.push_back(i); });
    }

    static void press(QWidget& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(&w, &e);
    }

    // The memo that has the keyboard, or -1.
    int active() const {
        QTest::qWait(20);
        for (int i = 0; i < core::kMemoSlots; ++i)
            if (memowindow::FrmMemo* w = memos->window(i); w && QApplication::activeWindow() == w) return i;
        return -1;
    }

    // Pixels of the memo's text colour on the line `y` of its painted frame.
    int inkOnLine(const QImage& img, int y, std::uint32_t colour) const {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == memotest::rgbOf(colour);
        return n;
    }

    int backToBar = 0;
    std::vector<int> edited;
};

TEST_F(MemoKeyboardTest, TheMemosAreWalkedInReadingOrderAndLeadBackToTheBar) {
    EXPECT_EQ(memos->readingOrder(), (std::vector<int>{9, 2, 5, 0}));
    ASSERT_TRUE(memos->focusNextMemo(-1, true));  // Tab on the bar
    EXPECT_EQ(active(), 9);
    EXPECT_EQ(program.shared.currentMemo, 9);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int memo;  // -1: back at the bar
    } walk[] = {
        {Qt::Key_Tab, Qt::NoModifier, 2},         {Qt::Key_Right, Qt::NoModifier, 5},
        {Qt::Key_Down, Qt::NoModifier, 0},        {Qt::Key_Up, Qt::NoModifier, 5},
        {Qt::Key_Backtab, Qt::ShiftModifier, 2},  {Qt::Key_Left, Qt::NoModifier, 9},
        {Qt::Key_Backtab, Qt::ShiftModifier, -1},
    };
    int at = 9;
    for (const auto& step : walk) {
        const int bars = backToBar;
        press(*memos->window(at), step.key, step.mods);
        if (step.memo < 0) {
            EXPECT_EQ(backToBar, bars + 1) << "from memo " << at;
            continue;
        }
        EXPECT_EQ(active(), step.memo) << "key " << step.key << " from memo " << at;
        EXPECT_EQ(backToBar, bars);
        at = step.memo;
    }
    // Shift+Tab on the bar goes to the last memo; Tab past it back to the bar.
    ASSERT_TRUE(memos->focusNextMemo(-1, false));
    EXPECT_EQ(active(), 0);
    press(*memos->window(0), Qt::Key_Tab);
    EXPECT_EQ(backToBar, 2);
}

TEST_F(MemoKeyboardTest, EnterEditsTheMemoAndEscGoesBackToTheBar) {
    ASSERT_TRUE(memos->focusNextMemo(9, true));
    ASSERT_EQ(active(), 2);
    program.shared.currentMemo = 0;
    press(*memos->window(2), Qt::Key_Return);
    EXPECT_EQ(edited, std::vector<int>{2});
    EXPECT_EQ(program.shared.currentMemo, 2) << "the editor edits the current memo";
    press(*memos->window(2), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(edited, (std::vector<int>{2, 2}));
    press(*memos->window(2), Qt::Key_Escape);
    EXPECT_EQ(backToBar, 1);
    press(*memos->window(2), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(edited.size(), 2u) << "only the plain key edits";
}

TEST_F(MemoKeyboardTest, OnlyTheMemoReachedFromTheKeyboardShowsAFocusMark) {
    memowindow::FrmMemo& w = *memos->window(5);
    const QImage plain = memotest::paintedFrame(w);
    // Made active otherwise (a click, the window manager): no mark.
    w.activateWindow();
    ASSERT_EQ(active(), 5);
    EXPECT_EQ(memotest::paintedFrame(w), plain);
    ASSERT_TRUE(memos->focusNextMemo(2, true));
    ASSERT_EQ(active(), 5);
    const QImage marked = memotest::paintedFrame(w);
    ASSERT_NE(marked, plain);
    // The mark is in the memo's text colour, inside the frame and clear of the text.
    const std::uint32_t ink = program.memo(5).ForeColor;
    EXPECT_GT(inkOnLine(marked, 4, ink), inkOnLine(plain, 4, ink) + 4) << "a dotted line along the top";
    EXPECT_EQ(marked.pixel(w.width() / 2, w.height() / 2), plain.pixel(w.width() / 2, w.height() / 2));
    // Going on takes the mark along.
    press(w, Qt::Key_Tab);
    EXPECT_EQ(memotest::paintedFrame(w), plain);
}

TEST_F(MemoKeyboardTest, HiddenMemosAreNotWalked) {
    memos->ShowMemos(memowindow::ShowMode::Hide);
    EXPECT_TRUE(memos->readingOrder().empty());
    EXPECT_FALSE(memos->focusNextMemo(-1, true));
    memos->ShowMemos(memowindow::ShowMode::Show);
    program.memo(9).InUse = 0;
    memos->RefreshMemos(9, 9);
    EXPECT_EQ(memos->readingOrder(), (std::vector<int>{2, 5, 0}));
}

}  // namespace

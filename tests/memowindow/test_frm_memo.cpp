// The memo windows: refreshing them from the memo table, showing and hiding, sizing to the
// label, the mouse on a memo, the painted frames and pin, and damaged records.
#include <gtest/gtest.h>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <climits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/day_counts.h"
#include "forms/text/font_mapping.h"
#include "memo_fixture.h"
#include "platform/qt/qt_text.h"
#include "tests/support/fixed_services.h"

namespace {

using memotest::MemoFixture;
using memotest::rgbOf;
using memowindow::FrmMemo;

// Shared ground for the tests below: each fills slots with useMemo, refreshes them, then compares
// the window with the record. The figures rest on 15 twips to the pixel, so 1500 twips are 100
// pixels and the 1024 by 768 screen measures 15360 by 11520 twips.
class FrmMemoTest : public MemoFixture {
protected:
    // Refreshes slot i alone and hands back its window. The reference is good only while the slot
    // stays in use; a later refresh that finds the slot free takes the window away.
    FrmMemo& refreshed(int i) {
        memos->RefreshMemos(i, i);
        FrmMemo* w = memos->window(i);
        // Thrown rather than asserted: gtest's ASSERT macros return without a value, so they
        // cannot stand in a function that returns a reference.
        if (!w) throw std::runtime_error("no window");
        return *w;
    }

    // A mouse event as Qt delivers it to `target` (the label or the window's background).
    static void send(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        // The global point is worked out at the moment of sending, so after a drag has moved the
        // window the same local point lies elsewhere on the screen.
        QMouseEvent e(type, QPointF(at), QPointF(target.mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&target, &e);
    }
    // Qt counts the button that goes down among the held ones at a press, but no longer at its
    // release; that is why b is passed twice here and NoButton is passed as held in release.
    static void press(QWidget& t, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        send(t, QEvent::MouseButtonPress, at, b, b);
    }
    // A move is caused by no button, so the left one appears only as held. That is how a drag is
    // told from plain hovering.
    static void moveTo(QWidget& t, QPoint at) { send(t, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    static void release(QWidget& t, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        send(t, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
    }
};

// ---- RefreshMemos, ShowMemos, FitToLabel ----

TEST_F(FrmMemoTest, AMemoInUseGetsItsWindowFromTheRecord) {
    core::MemoRecord& r = useMemo(3, 1500, 3000, "買い物\r\nパン", 0x80FFFF, 0x0000C0);
    // The record's own font fields, set after useMemo and before the refresh that reads them. The
    // flags are -1 for true.
    r.FontSize = 16;
    r.FontBold = -1;
    r.FontItalic = -1;
    memos->RefreshMemos(0, core::kMemoSlots - 1);

    // The refresh covered the whole table, yet only slot 3 is in use, so no other slot may have a
    // window.
    for (int i = 0; i < core::kMemoSlots; ++i)
        if (i != 3) {
            EXPECT_EQ(memos->window(i), nullptr) << "free slot " << i;
        }
    FrmMemo* w = memos->window(3);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->leftTwips(), 1500);
    EXPECT_EQ(w->topTwips(), 3000);
    // The same place in pixels: 1500 / 15 = 100 and 3000 / 15 = 200.
    EXPECT_EQ(w->pos(), QPoint(100, 200));
    EXPECT_EQ(w->backColor(), 0x80FFFFu);
    EXPECT_EQ(w->tag(), "3");
    const forms::AutoLabel& l = w->Lbl1();
    EXPECT_EQ(l.text(), QString::fromUtf8("買い物\r\nパン"));
    // Record colours keep red in the lowest byte, so 0x0000C0 is a red of C0 and not a blue.
    EXPECT_EQ(l.textColor(), QColor(0xC0, 0, 0));
    EXPECT_EQ(l.font().pointSize(), 16);
    EXPECT_TRUE(l.font().bold());
    EXPECT_TRUE(l.font().italic());
    EXPECT_EQ(l.font().family(), forms::drawnFamily(platform::toQt(program.settings.Default.Font)));
    // The memo already fits on the screen, so placing its window must leave the stored position as
    // it was.
    EXPECT_EQ(r.Left, 1500);
    EXPECT_EQ(r.Top, 3000);
}

TEST_F(FrmMemoTest, TheLabelShowsTheDisplayText) {
    // 3 May 1995: the day count is expanded and the trailing blanks and line breaks go; byte 5C
    // is the yen sign.
    useMemo(0, 1500, 1500, "締切{1995/5/10} ¥500\r\n\r\n   ");
    // The four bytes after the blank: 4 for 締切, 11 for the braces and date, 1 for the blank make
    // 16. The literal is split because a hex escape would otherwise take the digits 500 as part of
    // itself.
    ASSERT_EQ(program.memo(0).textField().substr(16, 4), std::string_view("\x5C"
                                                                          "500"));
    FrmMemo& w = refreshed(0);
    EXPECT_EQ(w.Lbl1().text(), QString::fromUtf8("締切あと7日 ¥500"));
}

// Slots 4 and 5 are both changed in the table, but only 4 is refreshed. A window keeps what it
// showed until a refresh covers its slot, so editing the record alone changes nothing on the
// screen.
TEST_F(FrmMemoTest, AFreedSlotLosesItsWindowAndOnlyTheRangeIsTouched) {
    useMemo(4, 1500, 1500, "a");
    useMemo(5, 3000, 1500, "b");
    memos->RefreshMemos(4, 5);
    ASSERT_NE(memos->window(4), nullptr);
    program.memo(4).InUse = 0;
    program.memo(5).setText("changed");
    memos->RefreshMemos(4, 4);
    EXPECT_EQ(memos->window(4), nullptr);
    ASSERT_NE(memos->window(5), nullptr);
    EXPECT_EQ(memos->window(5)->Lbl1().text(), "b") << "5 lies outside the range";
    // Only 1 counts as in use: a damaged InUse value gives no window.
    program.memo(5).InUse = 2;
    // The range runs past both ends of the table. It must be accepted, and the slots that do exist
    // must still be refreshed.
    memos->RefreshMemos(-3, 99);
    EXPECT_EQ(memos->window(5), nullptr);
}

// Left 15300 would leave only 60 twips, 4 pixels, on the screen, and Top -600 lies above it. The
// window moves just far enough to fit: its right edge goes to 15360 and its top to 0, and the
// record takes the new values.
TEST_F(FrmMemoTest, AnOffScreenRecordIsPulledOnAndTheNewPositionStored) {
    core::MemoRecord& r = useMemo(2, 15300, -600, "x");
    FrmMemo& w = refreshed(2);
    EXPECT_EQ(r.Left, 15360 - w.widthTwips());
    EXPECT_EQ(r.Top, 0);
    EXPECT_EQ(w.leftTwips(), r.Left);
}

TEST_F(FrmMemoTest, AMemoOnTheSecondScreenStaysThere) {
    // The second screen begins where the first ends and spans 15360 to 34560 twips across, so
    // 20000 is outside the first screen but needs no pulling back.
    screen.setScreens({memotest::screen1024(), {15360, 0, 19200, 14400}});
    core::MemoRecord& r = useMemo(0, 20000, 9000, "x");
    refreshed(0);
    EXPECT_EQ(r.Left, 20000);
    EXPECT_EQ(r.Top, 9000);
}

TEST_F(FrmMemoTest, APositionBetweenPixelsIsKeptExactly) {
    // A record written at another resolution: refreshing must not round it into a change.
    core::MemoRecord& r = useMemo(1, 1001, 2007, "x");
    refreshed(1);
    EXPECT_EQ(r.Left, 1001);
    EXPECT_EQ(r.Top, 2007);
}

TEST_F(FrmMemoTest, ShowMemosHidesAndShowsWithoutTouchingTheRecords) {
    useMemo(0, 1500, 1500, "a");
    useMemo(7, 6000, 1500, "b");
    memos->RefreshMemos(0, 29);
    // A copy of the whole table, so that the comparison below catches a change in any field of any
    // slot.
    const core::MemoTable before = program.memos;
    memos->ShowMemos(memowindow::ShowMode::Hide);
    EXPECT_FALSE(memos->window(0)->isVisible());
    EXPECT_FALSE(memos->window(7)->isVisible());
    memos->ShowMemos(memowindow::ShowMode::Show);
    EXPECT_TRUE(memos->window(0)->isVisible());
    EXPECT_TRUE(memos->window(7)->isVisible());
    EXPECT_EQ(program.memos, before);
    // Hidden, then refreshed (a day change): visible again.
    memos->ShowMemos(memowindow::ShowMode::Hide);
    memos->RefreshMemos(0, 29);
    EXPECT_TRUE(memos->window(0)->isVisible());
    EXPECT_TRUE(memos->window(7)->isVisible());
}

// One screen resolution and the text to measure at it.
struct FitCase {
    int twipsPerPixel;
    const char* text;
};

class FitToLabelTest : public FrmMemoTest, public ::testing::WithParamInterface<FitCase> {};

// The margin is 90 twips on each side. At 12 twips to the pixel that is 7.5 pixels, so the label's
// own offset has to be rounded, while both sides together are 180 / 12 = 15 whole pixels. So the
// label's place is checked against the rounded margin and the window's size against the exact 180.
TEST_P(FitToLabelTest, WindowIsTheLabelPlusTheMargin) {
    const FitCase c = GetParam();
    // The screen stays 1024 by 768 pixels in every case; only its measure in twips changes with
    // the resolution.
    fusen_test::FixedScreenMetrics metrics({{0, 0, 1024 * c.twipsPerPixel, 768 * c.twipsPerPixel}}, c.twipsPerPixel,
                                           c.twipsPerPixel);
    program.services.screen = &metrics;
    // A separate set of windows, made after the services point at the new metrics, so that nothing
    // in it was measured at the fixture's resolution.
    memowindow::MemoWindows own(program, drag);
    useMemo(0, 1500, 1500, c.text);
    own.RefreshMemos(0, 0);
    FrmMemo& w = *own.window(0);
    const core::TwipRect l = w.childRectTwips(w.Lbl1());
    EXPECT_GT(l.width, 0);
    // 90 twips on the nearest pixel.
    const int margin = forms::twipsToPixels(90, c.twipsPerPixel) * c.twipsPerPixel;
    EXPECT_EQ(l.left, margin);
    EXPECT_EQ(l.top, margin);
    EXPECT_EQ(w.widthTwips(), l.width + 180);
    EXPECT_EQ(w.heightTwips(), l.height + 180);
    EXPECT_EQ(w.width(), w.Lbl1().width() + 180 / c.twipsPerPixel) << "pixels";
    // A longer text gives a wider window, another line a taller one.
    const int width1 = w.widthTwips(), height1 = w.heightTwips();
    program.memo(0).setText(sjis::lit(std::string(c.text) + "ああああ\r\n2行目"));
    // The window is refitted in place: w, taken before this refresh, is measured again afterwards.
    own.RefreshMemos(0, 0);
    EXPECT_GT(w.widthTwips(), width1);
    EXPECT_GT(w.heightTwips(), height1);
    EXPECT_EQ(w.widthTwips(), w.childRectTwips(w.Lbl1()).width + 180);
    // metrics lives only as long as this test body, so the services must point at the fixture's
    // screen again before it goes.
    program.services.screen = &screen;
}

INSTANTIATE_TEST_SUITE_P(Resolutions, FitToLabelTest,
                         ::testing::Values(FitCase{15, "メモ"}, FitCase{12, "メモ"}, FitCase{10, "memo"},
                                           FitCase{20, "ﾒﾓ"}));

TEST_F(FrmMemoTest, TheWindowIsABorderlessTopLevelWindowWithItsNames) {
    useMemo(9, 1500, 1500, "x");
    FrmMemo& w = refreshed(9);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.windowType(), Qt::Window);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("ﾌｾﾝﾊﾞﾝ"));
    EXPECT_EQ(w.property("helpContext").toInt(), 3004);
    EXPECT_EQ(w.Lbl1().objectName(), "Lbl1");
    EXPECT_EQ(w.Lbl1().parentWidget(), &w);
    // The label paints no ground of its own, so the window's colour shows behind the text.
    EXPECT_FALSE(w.Lbl1().autoFillBackground());
}

// ---- Mouse ----

TEST_F(FrmMemoTest, DraggingAMemoMovesItAndStoresThePosition) {
    // The press starts the drag and makes the memo current, the move shifts only the window, and
    // the release writes the record and marks the data changed. 20 pixels right are 300 twips,
    // 3000 to 3300; 10 down are 150, 3000 to 3150.
    core::MemoRecord& r = useMemo(6, 3000, 3000, "drag me");
    FrmMemo& w = refreshed(6);
    press(w.Lbl1(), {5, 5});
    EXPECT_EQ(program.shared.currentMemo, 6);
    // -1 is true here: a drag is under way. A press that starts none leaves 0.
    EXPECT_EQ(drag.dragging, -1);
    moveTo(w.Lbl1(), {25, 15});  // 20 px right, 10 px down in the label's coordinates
    EXPECT_EQ(w.leftTwips(), 3300);
    EXPECT_EQ(w.topTwips(), 3150);
    EXPECT_EQ(r.Left, 3000) << "the record follows at the release";
    // The label has moved along with its window, so this same local point now lies 20 pixels
    // further right on the screen. The release must store the position reached and not move the
    // window once more.
    release(w.Lbl1(), {25, 15});
    EXPECT_EQ(program.shared.dataChanged, 1);
    EXPECT_EQ(r.Left, 3300);
    EXPECT_EQ(r.Top, 3150);
}

TEST_F(FrmMemoTest, TheBackgroundDragsLikeTheLabel) {
    core::MemoRecord& r = useMemo(6, 3000, 3000, "drag me");
    FrmMemo& w = refreshed(6);
    press(w, {2, 2});
    moveTo(w, {12, 2});
    release(w, {12, 2});
    EXPECT_EQ(r.Left, 3150);
    EXPECT_EQ(r.Top, 3000);
    EXPECT_EQ(program.shared.dataChanged, 1);
}

// Without a move the release still copies the window's position over the record's, 3000 over 1234,
// but dataChanged stays 0, so a mere click does not count as a change.
TEST_F(FrmMemoTest, AClickWithoutMovingLeavesTheFlagButWritesThePosition) {
    core::MemoRecord& r = useMemo(1, 3000, 3000, "x");
    FrmMemo& w = refreshed(1);
    r.Left = 1234;  // so that the write is seen
    press(w.Lbl1(), {3, 3});
    release(w.Lbl1(), {3, 3});
    EXPECT_EQ(program.shared.dataChanged, 0);
    EXPECT_EQ(r.Left, 3000);
    EXPECT_EQ(drag.dragging, 0);
}

TEST_F(FrmMemoTest, AFixedMemoDoesNotDragButGetsItsMenuAndEditor) {
    core::MemoRecord& r = useMemo(2, 3000, 3000, "pinned");
    // Fixed is a character and not a number: '1' pins the memo. It stops the drag only; the menu
    // and the double click still work.
    r.Fixed = '1';
    FrmMemo& w = refreshed(2);
    // Empty until the signal arrives, so a signal that never came is told apart from one that came
    // with slot 0 or false.
    std::optional<std::pair<int, bool>> menu;
    std::optional<int> edited;
    QObject::connect(memos.get(), &memowindow::MemoWindows::menuRequested, [&](int i, bool fixed, QPoint) {
        menu = {i, fixed};
    });
    QObject::connect(memos.get(), &memowindow::MemoWindows::editRequested, [&](int i) { edited = i; });

    press(w.Lbl1(), {3, 3});
    EXPECT_EQ(drag.dragging, 0);
    moveTo(w.Lbl1(), {60, 60});
    release(w.Lbl1(), {60, 60});
    EXPECT_EQ(w.leftTwips(), 3000);
    EXPECT_EQ(program.shared.dataChanged, 0);
    EXPECT_FALSE(menu) << "the left button opens no menu";

    // The menu is asked for at the press, before the button is released, and carries the slot and
    // whether the memo is fixed.
    press(w, {1, 1}, Qt::RightButton);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->first, 2);
    EXPECT_TRUE(menu->second);
    release(w, {1, 1}, Qt::RightButton);

    send(w.Lbl1(), QEvent::MouseButtonDblClick, {3, 3}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(edited, 2);
}

// F10 needs Shift and nothing else: with Ctrl added, or with no modifier, it opens nothing. The
// menu key works alone. A keyboard menu has no mouse point, so it gets the window's top left
// corner in screen coordinates.
TEST_F(FrmMemoTest, TheMenuKeyAndShiftF10OpenTheMenuAtTheWindowsTopLeft) {
    useMemo(6, 3000, 1500, "keys");
    FrmMemo& w = refreshed(6);
    std::vector<std::pair<int, QPoint>> opened;
    QObject::connect(memos.get(), &memowindow::MemoWindows::menuRequested,
                     [&](int i, bool, QPoint at) { opened.emplace_back(i, at); });
    const QPoint corner = w.mapToGlobal(QPoint(0, 0));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool opens;
    };
    const Case cases[] = {{Qt::Key_Menu, Qt::NoModifier, true},
                          {Qt::Key_F10, Qt::ShiftModifier, true},
                          {Qt::Key_F10, Qt::NoModifier, false},
                          {Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, false},
                          {Qt::Key_M, Qt::NoModifier, false}};
    for (const Case& c : cases) {
        opened.clear();
        // Reset in each round, so that the 6 expected below can only come from this key press and
        // not from the round before.
        program.shared.currentMemo = 0;
        QKeyEvent key(QEvent::KeyPress, c.key, c.mods);
        QApplication::sendEvent(&w, &key);
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1u) << c.key;
            EXPECT_EQ(opened[0], std::make_pair(6, corner));
            EXPECT_EQ(program.shared.currentMemo, 6);
        } else {
            EXPECT_TRUE(opened.empty()) << c.key;
        }
    }
}

TEST_F(FrmMemoTest, AWindowTheWindowManagerMinimisedOrMaximisedComesBackAtItsRecord) {
    useMemo(3, 3000, 1500, "back again");
    FrmMemo& w = refreshed(3);
    const QRect placed = w.geometry();
    // A copy, not a reference: the size and place a window manager forced on the window must not
    // find their way into the record.
    const core::MemoRecord before = program.memo(3);

    w.setWindowState(Qt::WindowMinimized);
    memos->ShowMemos(memowindow::ShowMode::Show);  // what a left click on the bar does
    EXPECT_EQ(w.windowState(), Qt::WindowNoState);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), placed);

    w.setWindowState(Qt::WindowMaximized);
    // Changes the geometry as well as the state, so clearing the maximised state alone would not
    // be enough: the refresh has to put the window back at its recorded place and size.
    w.setGeometry(0, 0, 1024, 768);  // as a window manager would size it
    memos->RefreshMemos(0, 29);      // a refresh or an arrange
    EXPECT_EQ(w.windowState(), Qt::WindowNoState);
    EXPECT_EQ(w.geometry(), placed);
    EXPECT_EQ(program.memo(3), before);
}

TEST_F(FrmMemoTest, TheMenuOfAMovableMemoIsUncheckedAndUnsetHooksDoNothing) {
    useMemo(4, 3000, 3000, "x");
    FrmMemo& w = refreshed(4);
    press(w, {1, 1}, Qt::RightButton);  // nothing listens yet: nothing happens, nothing breaks
    send(w, QEvent::MouseButtonDblClick, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    std::optional<bool> fixed;
    QObject::connect(memos.get(), &memowindow::MemoWindows::menuRequested, [&](int, bool f, QPoint) { fixed = f; });
    // The middle button asks for the menu as well and starts no drag. An empty optional does not
    // equal false, so the next check also proves that the signal came.
    press(w, {1, 1}, Qt::MiddleButton);
    EXPECT_EQ(fixed, false);
    EXPECT_EQ(drag.dragging, 0);
}

TEST_F(FrmMemoTest, AMemoDeletedFromItsOwnMenuGoesSafely) {
    // The delete command runs inside the popup menu's own event loop, opened from the window's
    // mouse handler: the window must outlive the handler that is still on the stack.
    for (bool nested : {false, true}) {
        // The slot is filled anew in each round, since the round before freed it.
        useMemo(8, 3000, 3000, "delete me");
        FrmMemo& w = refreshed(8);
        // Becomes null by itself when the window is destroyed, so it can be asked safely where the
        // plain reference w no longer can.
        QPointer<FrmMemo> alive(&w);
        auto remove = [&](int i) {
            program.memo(i).InUse = 0;
            memos->RefreshMemos(i, i);
        };
        // As the context of the connection it ends with the round and takes the connection with
        // it; otherwise the first round's handler would run again in the second, with references
        // to variables that are gone.
        QObject listener;  // the menu of this round only
        QObject::connect(memos.get(), &memowindow::MemoWindows::menuRequested, &listener, [&](int i, bool, QPoint) {
            if (!nested) return remove(i);
            QEventLoop menuLoop;
            // Runs once menuLoop is spinning, so the memo is removed from inside the nested loop
            // while the window's press handler waits further down the stack.
            QTimer::singleShot(0, &menuLoop, [&] {
                remove(i);
                menuLoop.quit();
            });
            menuLoop.exec();
        });
        press(w.Lbl1(), {3, 3}, Qt::RightButton);
        // The slot gives up its window at once, although the window object itself lives on until
        // its deferred deletion.
        EXPECT_EQ(memos->window(8), nullptr);
        ASSERT_TRUE(alive) << "destroyed while its handler ran";
        EXPECT_FALSE(alive->isVisible());
        // The test runs no event loop of its own to return to, so the deferred deletion has to be
        // carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alive) << "gone once the handler returned";
    }
}

// ---- Painting ----

struct PaintCase {
    // The frame style, as it is stored in the settings.
    int waku;
    int pin;  // offset of the pin mark in pixels
};

class FormPaintTest : public FrmMemoTest, public ::testing::WithParamInterface<PaintCase> {
protected:
    static constexpr std::uint32_t kBack = 0x3296C8;  // red 200, green 150, blue 50
    const QRgb bg = rgbOf(kBack);
    // The shades are the background with 100 taken from or added to each channel, held within 0 to
    // 255. Red 200, green 150, blue 50 become 100, 50, 0 for the darker and 255, 250, 150 for the
    // lighter.
    const QRgb c1 = rgbOf(0x003264);  // darker shade
    const QRgb c2 = rgbOf(0x96FAFF);  // lighter shade
    const QRgb white = qRgb(255, 255, 255), dark = qRgb(128, 128, 128), mid = qRgb(192, 192, 192);

    // The style is set before the refresh and the slot is used again each time, so two calls give
    // pictures that differ only in the pin.
    QImage render(bool pinned) {
        program.settings.Default.Waku = static_cast<std::int16_t>(GetParam().waku);
        core::MemoRecord& r = useMemo(0, 1500, 1500, "ﾌｾﾝ", kBack, 0xFFFFFF);
        r.Fixed = pinned ? '1' : ' ';
        return memotest::paintedFrame(refreshed(0));
    }

    // Colours of ring d (0 = the window edge): top and left, bottom and right.
    std::pair<QRgb, QRgb> ring(int d) const {
        // Style 2 has a black line at the bottom and right only, and style 3 one ring in the two
        // shades. Styles 4 and 5 are raised outside and sunken inside, with one or three grey
        // rings between. Any other value draws no frame.
        switch (GetParam().waku) {
            case 2:
                return d == 0 ? std::pair{bg, qRgb(0, 0, 0)} : std::pair{bg, bg};
            case 3:
                return d == 0 ? std::pair{c2, c1} : std::pair{bg, bg};
            case 4:
                if (d == 0) return {white, dark};
                if (d == 1) return {mid, mid};
                if (d == 2) return {dark, white};
                return {bg, bg};
            case 5:
                if (d == 0) return {white, dark};
                if (d >= 1 && d <= 3) return {mid, mid};
                if (d == 4) return {dark, white};
                return {bg, bg};
            default:
                return {bg, bg};
        }
    }
};

TEST_P(FormPaintTest, FrameRingsHaveTheirColours) {
    const QImage img = render(false);
    const int w = img.width(), h = img.height();
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 16);
    // The widest frame takes rings 0 to 4, so ring 5 shows that it ends there. Ring 5 is also the
    // last one before the label, which starts 6 pixels in (90 / 15), so no text can disturb the
    // colours.
    for (int d = 0; d <= 5; ++d) {
        const auto [tl, br] = ring(d);
        // Along each edge, away from the corners where the edges meet.
        for (int x = d + 1; x < w - d - 1; ++x) {
            EXPECT_EQ(img.pixel(x, d), tl) << "top, ring " << d << " x " << x;
            EXPECT_EQ(img.pixel(x, h - 1 - d), br) << "bottom, ring " << d << " x " << x;
        }
        // The top right and bottom left corners are left out of both loops, because there an edge
        // of one colour meets an edge of the other.
        for (int y = d + 1; y < h - d - 1; ++y) {
            EXPECT_EQ(img.pixel(d, y), tl) << "left, ring " << d << " y " << y;
            EXPECT_EQ(img.pixel(w - 1 - d, y), br) << "right, ring " << d << " y " << y;
        }
        // The bottom right corner belongs to the bottom and right edges.
        EXPECT_EQ(img.pixel(w - 1 - d, h - 1 - d), br) << "corner, ring " << d;
    }
}

TEST_P(FormPaintTest, ThePinMarkSitsAtTheStyleOffset) {
    const QImage plain = render(false);
    const QImage pinned = render(true);
    const int p = GetParam().pin;
    // The mark is 3 by 3 pixels: a light square of 2 by 2 with a darker L along its right and
    // bottom. With p = 2 the light pixels are 2 to 3 each way and the shade lies on column 4 and
    // row 4. The corner is listed twice, which does no harm.
    std::vector<QPoint> light, shade;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) light.push_back({p + dx, p + dy});
    for (int k = 0; k < 3; ++k) {
        shade.push_back({p + 2, p + k});
        shade.push_back({p + k, p + 2});
    }
    for (QPoint q : light) EXPECT_EQ(pinned.pixel(q), c2) << "light at " << q.x() << "," << q.y();
    for (QPoint q : shade) EXPECT_EQ(pinned.pixel(q), c1) << "shade at " << q.x() << "," << q.y();
    // Nothing else differs from the unpinned window.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const bool inPin = x >= p && x <= p + 2 && y >= p && y <= p + 2;
            if (!inPin) {
                ASSERT_EQ(pinned.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
            }
        }
    if (GetParam().waku == 5) {
        EXPECT_EQ(plain.pixel(p, p), mid) << "the pin lies inside the frame";
    }
}

// Values 0 and 9 stand for settings outside the known styles: they must still paint, without a
// frame and with the pin at the very corner.
INSTANTIATE_TEST_SUITE_P(Styles, FormPaintTest,
                         ::testing::Values(PaintCase{1, 2}, PaintCase{2, 2}, PaintCase{3, 3}, PaintCase{4, 4},
                                           PaintCase{5, 2}, PaintCase{0, 0}, PaintCase{9, 0}),
                         [](const auto& info) { return "Waku" + std::to_string(info.param.waku); });

TEST_F(FrmMemoTest, TheLabelIsDrawnOnTheBackgroundInTheTextColour) {
    useMemo(0, 1500, 1500, "■■■■", 0x3296C8, 0x0000FF);
    FrmMemo& w = refreshed(0);
    const QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0, other = 0;
    // Starts at the 6 pixel margin, so the frame is left out and only the label's area is counted.
    for (int y = 6; y < img.height() - 6; ++y)
        for (int x = 6; x < img.width() - 6; ++x) {
            const QRgb c = img.pixel(x, y);
            // Smoothed letter edges blend red 255 with the background's red 200, so they never
            // fall below 200 and are not counted as other. A darker ground behind the text would
            // be.
            if (c == qRgb(255, 0, 0))
                ++red;
            else if (c != rgbOf(0x3296C8) && qRed(c) < 200)
                ++other;
        }
    EXPECT_GT(red, 20) << "text pixels in the text colour";
    EXPECT_EQ(other, 0) << "no label background covers the window's";
}

// ---- Damaged records ----

TEST_F(FrmMemoTest, ADamagedRecordNeitherCrashesNorChangesTheRecord) {
    struct Damage {
        std::int16_t size;
        std::int32_t left, top;
        std::uint32_t back, fore;
    };
    // Sizes that are zero, negative or huge, positions at the limits of their type, where adding a
    // width would overflow, and colours with bits set above the three colour bytes. Each record is
    // in use all the same, so it must get a window.
    const Damage cases[] = {
        {0, INT_MAX, INT_MAX, 0xFF123456, 0xFFFFFFFF},
        {-5, INT_MIN, INT_MIN, 0x80000000, 0x7F00FF00},
        {30000, 2000000000, -2000000000, 0xFFFFFFFF, 0xFF000000},
        {-32768, core::kFreePosition, 5, 0x01020304, 0},
    };
    for (const Damage& d : cases) {
        core::MemoRecord& r = useMemo(0, d.left, d.top, "壊れた\r\nレコード", d.back, d.fore);
        r.FontSize = d.size;
        r.FontBold = 12345;
        r.Fixed = '\xFF';
        r.Text[0] = '\x81';  // a lone lead byte and bytes that are no Shift-JIS
        r.Text[5] = '\xFF';
        // Taken after the damage is done: the drawn font size is held within limits, but the odd
        // values themselves must stay in the record. Only the position may be rewritten.
        const core::MemoRecord before = r;
        FrmMemo& w = refreshed(0);
        const QFont f = w.Lbl1().font();
        EXPECT_GE(f.pointSize(), forms::kMinDrawnPointSize);
        EXPECT_LE(f.pointSize(), forms::kMaxDrawnPointSize);
        EXPECT_EQ(r.FontSize, before.FontSize);
        EXPECT_EQ(r.BackColor, before.BackColor);
        EXPECT_EQ(r.ForeColor, before.ForeColor);
        EXPECT_EQ(r.Text, before.Text);
        // On the screen, and the pulled position stored.
        // (a window larger than the screen keeps its right or bottom edge on it).
        if (w.widthTwips() <= 15360) {
            EXPECT_GE(r.Left, 0);
            EXPECT_LE(r.Left + w.widthTwips(), 15360);
        } else {
            // Such a window cannot fit, so Left becomes negative: a width of 16000 would give
            // 15360 - 16000 = -640.
            EXPECT_EQ(r.Left + w.widthTwips(), 15360);
        }
        if (w.heightTwips() <= 11520) {
            EXPECT_GE(r.Top, 0);
            EXPECT_LE(r.Top + w.heightTwips(), 11520);
        } else {
            EXPECT_EQ(r.Top + w.heightTwips(), 11520);
        }
        EXPECT_LT(w.width(), 5000) << "a sane window size";
        const QImage img = memotest::paintedFrame(w);
        // Row 1 is above the label and inside the outermost ring, so it shows the background. Only
        // the low three bytes count: 0xFF123456 paints as 0x123456.
        EXPECT_EQ(img.pixel(img.width() / 2, 1), rgbOf(d.back & 0xFFFFFF)) << "high byte ignored";
    }
}

}  // namespace

// The control bar: start-up, its look and width, the timer's order, the mouse and the save at
// closing. Offscreen, with a fixed clock, scripted message boxes and a screen of 1024 by 768
// pixels at 15 twips per pixel.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controlbar/frm_start.h"
#include "core/data_file.h"
#include "core/settings_file.h"
#include "platform/os/instance_lock.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"
#include "tests/controlbar/bar_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/memo_files.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using bartest::Bar;
using bartest::kTpp;
using fusen_test::fileOf;
using fusen_test::memo;
using fusen_test::readBytes;
using fusen_test::writeBytes;

// A message box whose nested loop lets the bar's timer tick, as a real one does.
class TickingBoxes final : public core::MessageBoxes {
public:
    // The text is recorded before the nested tick, so a call that comes from inside that tick
    // already sees the higher count. Should the bar open a box at each failed tick, the recursion
    // ends at the fifth entry instead of running on.
    core::MsgAnswer show(const std::string&, const std::string& text, core::MsgIcon, core::MsgButtons) override {
        shown.push_back(sjis::toUtf8(text));
        if (bar && shown.size() < 5) bar->Timer1_Timer();
        return core::MsgAnswer::Ok;
    }
    // Not owned. While it is null, show() records the text and answers without ticking.
    controlbar::FrmStart* bar = nullptr;
    // Kept in UTF-8, converted from the Shift-JIS the program passes, so the entries compare
    // directly with the literals of this source.
    std::vector<std::string> shown;
};

TEST_F(Bar, StartUpPlacesTheBarAndOpensAWindowPerMemo) {
    start("[Start]\r\nTop=1500\r\nLeft=3000\r\nTopMost=-1\r\n", {memo(1500, 1500, "買い物"), memo(6000, 3000, "会議")});

    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->leftTwips(), 3000);
    EXPECT_EQ(bar->topTwips(), 1500);
    // Twips become pixels at 15 to one: 3000 / 15 = 200 and 1500 / 15 = 100.
    EXPECT_EQ(bar->pos(), QPoint(200, 100));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(bar->caption(), sjis::lit("ﾌｾﾝﾊﾞﾝ"));
    EXPECT_EQ(bar->helpContext(), 3002);
    EXPECT_TRUE(bar->Timer1().isActive());
    EXPECT_EQ(bar->Timer1().interval(), 400);
    // Start-up records the clock's date and time itself, so a first tick within the same second
    // finds neither a new day nor a new second.
    EXPECT_EQ(bar->lastDateText(), "1995/05/03");
    EXPECT_EQ(bar->lastTimeText(), "15:07:00");

    ASSERT_NE(memos.window(0), nullptr);
    ASSERT_NE(memos.window(1), nullptr);
    // Windows are looked up by the memo's index, and an index without a memo gives null.
    EXPECT_EQ(memos.window(2), nullptr);
    EXPECT_TRUE(memos.window(1)->isVisible());
    // The left edge comes first in memo(): 6000 / 15 = 400 across and 3000 / 15 = 200 down.
    EXPECT_EQ(memos.window(1)->pos(), QPoint(400, 200));
    // Loading and placing the memos must not count as a change, or closing an untouched program
    // would rewrite the data file.
    EXPECT_EQ(program.shared.dataChanged, 0);

    // The default clock: 平成7年5月3日(水).
    EXPECT_EQ(bar->LblDateTime().text(), QString::fromUtf8("平成7年5月3日(水)"));
}

// The memos are outside the window list: the bar's Tab, Shift+Tab and arrow keys lead to them,
// and Esc on a memo leads back to the bar.
TEST_F(Bar, TheKeyboardGoesFromTheBarToTheMemosAndBack) {
    // The first record lies lower on the screen than the second, so window 1 has to come first. An
    // order by index would give the opposite result.
    start("", {memo(6000, 3000, "会議"), memo(1500, 1500, "買い物")});
    bar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bar.get()));
    // Sends the key to the widget with the focus, or to the active window if no widget has it, as
    // the keyboard would. Activation can arrive later, hence the wait before the active window is
    // compared.
    auto activeAfter = [this](QWidget& target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(), key,
                        mods);
        return QTest::qWaitForWindowActive(&target) && QApplication::activeWindow() == &target;
    };
    EXPECT_TRUE(activeAfter(*memos.window(1), Qt::Key_Tab)) << "the memo higher up comes first";
    EXPECT_TRUE(activeAfter(*bar, Qt::Key_Escape));
    EXPECT_TRUE(activeAfter(*memos.window(0), Qt::Key_Backtab, Qt::ShiftModifier)) << "the last memo";
    EXPECT_TRUE(activeAfter(*bar, Qt::Key_Tab)) << "past the last memo";
    // Down does what Tab does from the bar and leads to the topmost memo; Up, below, does what
    // Shift+Tab does and leads to the lowest.
    EXPECT_TRUE(activeAfter(*memos.window(1), Qt::Key_Down));
    EXPECT_TRUE(activeAfter(*bar, Qt::Key_Escape));
    EXPECT_TRUE(activeAfter(*memos.window(0), Qt::Key_Up));
}

TEST_F(Bar, TheNewMemoButtonWaitsForItsCommandAndReachesEveryListener) {
    start("");
    EXPECT_FALSE(bar->CmdNew().isEnabled());  // nothing writes new memos yet
    EXPECT_FALSE(bar->windowIcon().isNull());
    // The two listeners add 1 and 10, so 11 proves that each ran exactly once. A missing or
    // repeated call would give another sum, such as 1, 10, 12 or 21.
    int made = 0;
    QObject::connect(bar.get(), &controlbar::FrmStart::newMemoRequested, [&made] { ++made; });
    QObject::connect(bar.get(), &controlbar::FrmStart::newMemoRequested, [&made] { made += 10; });
    // QAbstractButton::click() does nothing on a disabled button, so the button has to be enabled
    // first.
    bar->CmdNew().setEnabled(true);
    bar->CmdNew().click();
    EXPECT_EQ(made, 11);
}

// The button shows a memo with a plus sign at its size, says what it does to the pointer and to
// screen readers, and shows when it has the focus.
TEST_F(Bar, TheNewMemoButtonShowsItsPictureItsNameAndItsFocus) {
    start("[Start]\r\nFontSize=16\r\n");
    bar->CmdNew().setEnabled(true);  // as the editor's link enables it
    QPushButton& button = bar->CmdNew();
    EXPECT_EQ(button.toolTip(), QString::fromUtf8("新規メモ"));
    EXPECT_EQ(button.accessibleName(), QString::fromUtf8("新規メモ"));
    ASSERT_FALSE(button.icon().isNull());
    EXPECT_GE(button.iconSize().width(), button.width() / 2);
    EXPECT_EQ(button.iconSize().width(), button.iconSize().height());

    // Counts the pixels of exactly one colour. The alpha byte is forced to 255 before comparing,
    // because qRgb() values are opaque while a grabbed pixel need not be.
    const auto count = [](const QImage& img, QRgb colour) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) | 0xFF000000u) == colour;
        return n;
    };
    // This picture has to be taken before the button gets the focus; it is the reference that the
    // focused picture is measured against.
    const QImage plain = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_GT(count(plain, qRgb(0, 0, 128)), 0) << "the plus sign";
    EXPECT_GT(count(plain, qRgb(255, 255, 160)), 0) << "the memo";

    bar->activateWindow();
    button.setFocus(Qt::TabFocusReason);
    // Lets the pending activation, focus and paint events run before the focus is checked and the
    // second picture is taken.
    QCoreApplication::processEvents();
    ASSERT_TRUE(button.hasFocus());
    const QImage focused = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The colour comes from the button's own palette, so the check does not depend on the
    // desktop's theme.
    const QRgb highlight = button.palette().color(QPalette::Highlight).rgb();
    // With no highlight pixel in the unfocused picture, those counted in the focused one can only
    // come from the focus mark.
    EXPECT_EQ(count(plain, highlight), 0);
    // A one-pixel line round a square button has nearly four times its width in pixels. Asking for
    // more than twice the width rules out a mere underline or a mark on two sides.
    EXPECT_GT(count(focused, highlight), 2 * button.width()) << "a focus mark all round";
}

TEST_F(Bar, TopMostOffLeavesTheBarAnOrdinaryWindow) {
    start("[Start]\r\nTopMost=0\r\n");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing the window flags of a visible QWidget hides it, so visibility is checked again
    // after the switch: the bar has to be shown once more.
    bar->ApplyTopMost(-1);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// What the user sees after a full restyle: a square button at the left, the whole label beside it,
// and a bar that just fits them, with the same few pixels of margin around whatever font.
TEST_F(Bar, AFullRestyleGivesASquareButtonAndABarThatJustFitsItsLabel) {
    start("");
    // The sizes rise from 9 over 16 to 24 and then fall to 12. The last case therefore also shows
    // that a full restyle makes the bar fit a shorter text after a long one.
    const struct {
        int fontSize;
        const char* clockTemplate;
    } cases[] = {{9, "{hh:nn}"}, {16, "{gggge年m月d日(aaa)}"}, {24, "{yyyy/m/d ddd hh:nn}"}, {12, "(なし)"}};
    int lastHeight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fontSize) + " " + c.clockTemplate);
        // The settings are changed in memory; the bar takes them up at the full restyle that
        // follows.
        program.settings.Start.FontSize = static_cast<std::int16_t>(c.fontSize);
        program.settings.Start.Control = sjis::lit(c.clockTemplate);
        bar->SetBarLook(controlbar::BarLook::Full);

        const QRect barRect = bar->rect();
        const QRect button = bar->CmdNew().geometry();
        const QRect label = bar->LblDateTime().geometry();
        EXPECT_EQ(button.width(), button.height());
        EXPECT_TRUE(barRect.contains(button));
        // QRect::bottom() is the last row inside the rectangle, so the difference is the number of
        // free rows below. In a bar 30 rows high, a button in rows 3 to 26 has 3 rows above it and
        // 29 - 26 = 3 below.
        EXPECT_EQ(button.top(), barRect.bottom() - button.bottom()) << "the button sits in the middle";
        EXPECT_GT(label.left(), button.right());
        EXPECT_TRUE(barRect.contains(label)) << "the whole label shows";
        EXPECT_GE(label.width(), QFontMetrics(bar->LblDateTime().font()).horizontalAdvance(bar->LblDateTime().text()));
        // The four gaps are above, below, right of and left of the label. The left one subtracts 1
        // because right() is the button's last column: with the button ending at 29 and the label
        // starting at 33, columns 30 to 32 are free, and 33 - 29 - 1 = 3.
        for (int margin : {label.top(), barRect.bottom() - label.bottom(), barRect.right() - label.right(),
                           label.left() - button.right() - 1}) {
            EXPECT_GE(margin, 2);
            EXPECT_LE(margin, 6);
        }
        // Compares 16 with 9 and 24 with 16. The first case has no predecessor, and the last one,
        // 12, follows a bigger font, so both are left out.
        if (c.fontSize > 12) {
            EXPECT_GT(barRect.height(), lastHeight) << "a bigger font, a taller bar";
        }
        lastHeight = barRect.height();
        EXPECT_TRUE(bar->CmdNew().text().isEmpty());
    }
}

// Another program holding a lock ends this one silently, before it asks or changes anything: a
// second instance on the same display holds the instance lock; a program of another display (or
// another machine) on the same data folder holds the folder's lock.
TEST_F(Bar, AProgramThatHoldsALockEndsThisOneWithoutTouchingAnyFile) {
    const struct {
        const char* lock;
        // The names are in byte order, as std::sort leaves them: capitals, then small letters,
        // then the tilde. The second list also contains the instance lock's file, because the bar
        // takes that lock before it finds the folder's lock held.
        std::vector<std::string> filesAfter;
    } cases[] = {
        {"fusenban.lock", {"fusenban.lock", "~FUSENBA.TMP"}},
        {"FUSENBAN.LCK", {"FUSENBAN.LCK", "fusenban.lock", "~FUSENBA.TMP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lock);
        // Each case starts from an empty folder, so that the list of files at the end shows just
        // what this start-up left behind.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        platform::InstanceLock other(dir / c.lock);
        ASSERT_EQ(other.state(), platform::InstanceLock::State::Acquired);
        writeBytes(dir / "~FUSENBA.TMP", "the other program's save in progress");  // would ask for recovery

        makeBar();
        // The end of the program arrives here as an exception, which lets the test look at the
        // folder and the bar afterwards.
        EXPECT_THROW(bar->Form_Load(), fusen_test::ProgramEnded);

        EXPECT_TRUE(messages.shown().empty());
        EXPECT_FALSE(bar->isVisible());
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.filesAfter);
        EXPECT_EQ(readBytes(dir / "~FUSENBA.TMP"), "the other program's save in progress");
        // The bar has to go before the next case empties the folder and takes a lock of its own
        // there.
        bar.reset();
    }
}

// A text refresh only widens the bar; a full restyle fits it to the text again.
TEST_F(Bar, WidthGrowsAtOnceAndShrinksOnlyOnAFullRestyle) {
    clock.set(1995, 5, 7, 10, 0, 0);  // Sunday
    start("[Start]\r\nControl={dddd}\r\n");
    ASSERT_EQ(bar->LblDateTime().text(), QStringLiteral("Sunday"));
    const int sunday = bar->widthTwips();

    tickAt(1995, 5, 10, 10, 0, 1);  // Wednesday, the longest name
    ASSERT_EQ(bar->LblDateTime().text(), QStringLiteral("Wednesday"));
    const int wednesday = bar->widthTwips();
    EXPECT_GT(wednesday, sunday);
    // The bar's width is its height, plus the label's width, plus 6 pixels, which are 6 * 15 = 90
    // twips.
    EXPECT_EQ(wednesday, bar->heightTwips() + label().width + 6 * kTpp);

    tickAt(1995, 5, 11, 10, 0, 2);  // Thursday: shorter, the bar keeps its width
    ASSERT_EQ(bar->LblDateTime().text(), QStringLiteral("Thursday"));
    EXPECT_EQ(bar->widthTwips(), wednesday);

    program.shared.BarRestyle = 1;
    // The clock stands still since the last tick, so it is the request flag and not a new second
    // that makes the bar shrink. The tick clears the flag once it has served it.
    tickAt(1995, 5, 11, 10, 0, 2);
    EXPECT_EQ(program.shared.BarRestyle, 0);
    EXPECT_LT(bar->widthTwips(), wednesday);
    EXPECT_EQ(bar->widthTwips(), bar->heightTwips() + label().width + 6 * kTpp);
}

TEST_F(Bar, ClockTextIsRenderedOncePerSecond) {
    clock.set(1995, 5, 3, 15, 7, 0);
    // The part in braces is replaced and the text around it stays. Minutes are written nn, so
    // 15:07:00 shows as "at 15:07:00".
    start("[Start]\r\nControl=at {hh:nn:ss}\r\n");
    EXPECT_EQ(bar->LblDateTime().text(), QStringLiteral("at 15:07:00"));
    tickAt(1995, 5, 3, 15, 7, 1);
    EXPECT_EQ(bar->LblDateTime().text(), QStringLiteral("at 15:07:01"));
    EXPECT_EQ(bar->lastTimeText(), "15:07:01");
}

TEST_F(Bar, ATemplateIsRenderedAgainOnlyWhenTheSecondChanges) {
    clock.set(1995, 5, 3, 15, 7, 0);
    start("[Start]\r\nControl={mr}M\r\n");
    EXPECT_EQ(bar->LblDateTime().text(), QStringLiteral("12.3M"));
    // The figure is shown in units of 1,000,000 with one decimal, so 45,600,000 becomes 45.6.
    // Units of 1,048,576 would give 43.5.
    system.memory = 45'600'000;
    tickAt(1995, 5, 3, 15, 7, 0);  // the same second: the figure waits
    EXPECT_EQ(bar->LblDateTime().text(), QStringLiteral("12.3M"));
    tickAt(1995, 5, 3, 15, 7, 1);
    EXPECT_EQ(bar->LblDateTime().text(), QStringLiteral("45.6M"));
}

TEST_F(Bar, StartUpOffersToRestoreAnUnfinishedSave) {
    // The two files hold memos with different texts and positions, so the window and the bytes on
    // disk tell which of them was used.
    const std::string previous = fileOf({memo(1500, 1500, "前回")});
    // Cutting the file after 300 bytes leaves it as a save that was interrupted halfway would.
    const std::string broken = fileOf({memo(3000, 3000, "途中")}).substr(0, 300);
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "Yes" : "No");
        writeBytes(dir / "~FUSENBA.TMP", previous);
        writeBytes(dir / "FUSENBAN.DAT", broken);
        writeBytes(dir / "FUSENBAN.INI", "");
        // Without this, the question asked in the first round would still be in the list and
        // satisfy the search at the end of the second.
        messages.clear();
        // Every box but the recovery question (the missing FONT library) is only acknowledged.
        messages.answerNext(core::MsgAnswer::Ok);
        // Answers are used up in the order they were queued, so this one must come second to meet
        // the recovery question.
        messages.answerNext(restore ? core::MsgAnswer::Yes : core::MsgAnswer::No);
        makeBar();
        if (!restore) {
            try {
                // Answering No ends the start-up with exit code 0 before a memo window opens, and
                // leaves both files as they were, so the next start can still recover the save.
                bar->Form_Load();
                ADD_FAILURE() << "the start-up went on after No";
            } catch (const fusen_test::ProgramEnded& e) {
                EXPECT_EQ(e.code, 0);
            }
            EXPECT_EQ(memos.window(0), nullptr);
            EXPECT_EQ(readBytes(dir / "~FUSENBA.TMP"), previous);
            EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), broken);
        } else {
            bar->Form_Load();
            // After Yes the temporary file has taken the place of the damaged one: its bytes are
            // now in FUSENBAN.DAT and the temporary name is gone.
            EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
            EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), previous);
            ASSERT_NE(memos.window(0), nullptr);
            EXPECT_EQ(memos.window(0)->displayText(), sjis::lit("前回"));
            EXPECT_EQ(memos.window(1), nullptr);
        }
        // The question is searched for among the boxes shown, by caption and buttons, because the
        // FONT message is in the list as well.
        bool asked = false;
        for (const auto& m : messages.shown())
            asked = asked || (m.captionUtf8() == "データ異常" && m.buttons == core::MsgButtons::YesNo);
        EXPECT_TRUE(asked);
        bar.reset();
        memos.RefreshMemos(0, 29);
    }
}

TEST_F(Bar, TheExitCommandSavesEvenABarThatWasNeverShown) {
    // Form_Load() is not called here, so the memo is put straight into the program's table and the
    // save cannot rely on what start-up prepares.
    makeBar();
    program.memos[0] = memo(1500, 1500, "一");
    program.shared.dataChanged = 1;
    bar->CloseAndEnd();
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({memo(1500, 1500, "一")}));
}

// The day change refreshes the memo windows (a hidden one shows again), but not while a dialog is
// open; the clock and the refresh requests are served meanwhile.
TEST_F(Bar, DayChangeWaitsUntilTheDialogHasClosed) {
    start("[Start]\r\nControl={hh:nn:ss}\r\n", {memo(1500, 1500, "期限 {1995/5/10}")});
    ASSERT_NE(memos.window(0), nullptr);
    // The 10th is seven days after the 3rd and six after the 4th, so a text that is really
    // rendered anew must differ from this one.
    const QString before = memos.window(0)->Lbl1().text();
    // Hiding the memo makes the refresh visible: as long as the window stays hidden, the day
    // change has not been served.
    memos.ShowMemos(memowindow::ShowMode::Hide);
    ASSERT_FALSE(memos.window(0)->isVisible());

    program.shared.dialogOpen = 1;
    tickAt(1995, 5, 4, 0, 0, 1);
    // The day change is remembered as pending, while the last date stays at the old day until the
    // refresh has been done.
    EXPECT_EQ(bar->dayChanged(), 1);
    EXPECT_EQ(bar->lastDateText(), "1995/05/03");
    EXPECT_FALSE(memos.window(0)->isVisible());
    EXPECT_EQ(memos.window(0)->Lbl1().text(), before);
    EXPECT_EQ(bar->LblDateTime().text(), QStringLiteral("00:00:01"));  // the clock goes on

    tickAt(1995, 5, 4, 0, 0, 2);  // still open
    EXPECT_FALSE(memos.window(0)->isVisible());

    program.shared.dialogOpen = 0;
    // The date is the same as at the two ticks before. The refresh runs now because the change was
    // still pending, and then the mark is cleared and the new date taken over.
    tickAt(1995, 5, 4, 0, 0, 3);
    EXPECT_EQ(bar->dayChanged(), 0);
    EXPECT_EQ(bar->lastDateText(), "1995/05/04");
    EXPECT_TRUE(memos.window(0)->isVisible());
    EXPECT_NE(memos.window(0)->Lbl1().text(), before);  // the day count followed the date
}

TEST_F(Bar, MemoRedrawRequestIsServedEvenWithADialogOpen) {
    start("", {memo(1500, 1500, "メモ")});
    memos.ShowMemos(memowindow::ShowMode::Hide);
    program.shared.dialogOpen = 1;
    program.shared.MemoRedraw = 1;
    // The clock has not moved since start-up, so the request flag alone brings the memo back.
    // Unlike the day change, it does not wait for dialogOpen to become 0.
    bar->Timer1_Timer();
    EXPECT_EQ(program.shared.MemoRedraw, 0);
    EXPECT_TRUE(memos.window(0)->isVisible());
}

struct SaveCase {
    const char* save;  // "Save" of section "Default"
    // The value of dataChanged before the tick.
    std::int16_t changed;
    bool written;
};

class TimerSave : public Bar, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(TimerSave, SavesChangedMemosOnlyWhenAskedTo) {
    const SaveCase c = GetParam();
    start(std::string("[Default]\r\nSave=") + c.save + "\r\n", {memo(1500, 1500, "メモ")});
    const std::string before = readBytes(dir / "FUSENBAN.DAT");
    // The record is altered in every case, also where the change mark is 0. That case shows that
    // the tick goes by the mark and does not compare the memos with the file.
    program.memo(0).Left = 4500;
    program.shared.dataChanged = c.changed;

    bar->Timer1_Timer();

    const std::string after = readBytes(dir / "FUSENBAN.DAT");
    if (c.written) {
        core::MemoRecord moved = memo(1500, 1500, "メモ");
        moved.Left = 4500;
        EXPECT_EQ(after, fileOf({moved}));
        EXPECT_EQ(program.shared.dataChanged, 0);
    } else {
        EXPECT_EQ(after, before);
        // A tick that does not save has to leave the mark alone, because the save at closing
        // depends on it.
        EXPECT_EQ(program.shared.dataChanged, c.changed);
    }
    EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
}

// Only -1 switches the automatic save on; the value 1 counts as off, just like 0.
INSTANTIATE_TEST_SUITE_P(Cases, TimerSave,
                         ::testing::Values(SaveCase{"-1", 1, true}, SaveCase{"0", 1, false}, SaveCase{"-1", 0, false},
                                           SaveCase{"1", 1, false}),
                         [](const auto& info) {
                             // Google Test accepts only letters, digits and underscores in these
                             // names, so the minus sign is spelled out: "-1" with 1 gives
                             // SaveMinus1Changed1, and "0" with 1 gives Save0Changed1.
                             const SaveCase& c = info.param;
                             return std::string("Save") + (c.save[0] == '-' ? "Minus" : "") +
                                    (c.save[0] == '-' ? c.save + 1 : c.save) + "Changed" + std::to_string(c.changed);
                         });

// A failed save from the timer keeps the program and the memos; it is reported once, although
// every tick (and the tick inside the message box) tries again, and the first tick after the cause
// is gone saves.
TEST_F(Bar, AFailedSaveFromTheTimerIsReportedOnceAndTriedAgainAtTheNextTicks) {
    start("[Default]\r\nSave=-1\r\n", {memo(1500, 1500, "メモ")});
    TickingBoxes boxes;
    boxes.bar = bar.get();
    // The program keeps only a pointer to this local object, so the fixture's boxes are put back
    // at the end of the test, before the object goes.
    program.services.messages = &boxes;
    const std::string before = readBytes(dir / "FUSENBAN.DAT");
    // A directory under the temporary file's name makes opening it for writing fail with EISDIR.
    // The subdirectory keeps it from being empty, so a plain remove cannot clear the way.
    fs::create_directories(dir / core::kSaveTempName / "in the way");
    program.memo(0).Left = 4500;
    program.shared.dataChanged = 1;

    bar->Timer1_Timer();
    bar->Timer1_Timer();
    // Two ticks from here and one from inside the message box all meet the same failure, yet one
    // box is shown.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].starts_with("I/O Error (" + std::to_string(EISDIR) + ") FUSENBAN.DAT\r\n"));
    // The mark survives the failure; it is what makes the later ticks try again. The old data file
    // is untouched because the save fails at the temporary file.
    EXPECT_EQ(program.shared.dataChanged, 1);
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), before);
    EXPECT_TRUE(bar->Timer1().isActive());

    fs::remove_all(dir / core::kSaveTempName);
    // No new change is marked here: the mark left by the failed save is enough for this tick to
    // write the memo's new position.
    bar->Timer1_Timer();
    EXPECT_EQ(program.shared.dataChanged, 0);
    core::MemoRecord moved = memo(1500, 1500, "メモ");
    moved.Left = 4500;
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({moved}));
    EXPECT_EQ(boxes.shown.size(), 1u);
    program.services.messages = &messages;
}

TEST_F(Bar, NoClockShowsOneBlank) {
    start("[Start]\r\nControl=(なし)\r\n");
    // The label gets a blank and not an empty text, so it keeps a width and the usual sum for the
    // bar's width still holds.
    EXPECT_EQ(bar->LblDateTime().text(), QStringLiteral(" "));
    EXPECT_GT(label().width, 0);  // one blank wide
    EXPECT_EQ(bar->widthTwips(), bar->heightTwips() + label().width + 6 * kTpp);

    EXPECT_EQ(controlbar::BarLabelText(program, sjis::lit("(なし)")), " ");
    // Only the exact text means "no clock".
    EXPECT_EQ(controlbar::BarLabelText(program, sjis::lit("(なし) ")), sjis::lit("(なし) "));
    // This function does not fill in the fields: braces, empty or not, come back as they are, and
    // only the exact "no clock" text is replaced.
    EXPECT_EQ(controlbar::BarLabelText(program, "ab{}cd{yyyy}"), "ab{}cd{yyyy}");
}

struct UnloadCase {
    std::int16_t changed;
    bool written;
};

class QueryUnload : public Bar, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(QueryUnload, ClosingSavesOnlyWhenMemosChanged) {
    const UnloadCase c = GetParam();
    start("", {memo(1500, 1500, "一"), memo(3000, 3000, "二")});
    const std::string before = readBytes(dir / "FUSENBAN.DAT");
    // Changed in both cases. With the mark at 0 the file must stay byte for byte the same,
    // although the memo in memory differs from it.
    program.memo(1).Top = 4500;
    program.shared.dataChanged = c.changed;

    EXPECT_TRUE(bar->close());  // never refused

    core::MemoRecord moved = memo(3000, 3000, "二");
    moved.Top = 4500;
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), c.written ? fileOf({memo(1500, 1500, "一"), moved}) : before);
    EXPECT_FALSE(fs::exists(dir / "~FUSENBA.TMP"));
    // The timer has to stop with the close, or a later tick could still save or refresh windows.
    EXPECT_FALSE(bar->Timer1().isActive());

    // A second close request writes nothing more, even with a change pending again.
    writeBytes(dir / "FUSENBAN.DAT", "left alone");
    program.shared.dataChanged = 1;
    // Called directly, since the window is already closed. The marker text in the file would be
    // overwritten by a second save.
    bar->Form_QueryUnload();
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), "left alone");
}

INSTANTIATE_TEST_SUITE_P(Cases, QueryUnload, ::testing::Values(UnloadCase{0, false}, UnloadCase{1, true}),
                         [](const auto& info) { return info.param.changed ? "Changed" : "Unchanged"; });

TEST_F(Bar, SessionSaveKeepsTheProgramRunning) {
    start("", {memo(1500, 1500, "一")});
    program.memo(0).Top = 4500;
    program.shared.dataChanged = 1;
    // Saves as closing does and clears the change mark, but the window stays open and the timer
    // goes on, because the session may yet continue.
    bar->SaveForSession();
    core::MemoRecord moved = memo(1500, 1500, "一");
    moved.Top = 4500;
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({moved}));
    EXPECT_EQ(program.shared.dataChanged, 0);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->Timer1().isActive());
}

struct DragCase {
    const char* label;
    const char* fix;  // "Fix" of section "Start"
    int dx, dy;       // twips between press and release
    std::int16_t changedBefore;
    bool moves;
    // Not the same as moves: the release writes the position if dataChanged is 1, whoever set it.
    // A plain click after an earlier change therefore writes Top and Left too, while a click
    // without one writes nothing.
    bool positionWritten;
};

class BarDrag : public Bar, public ::testing::WithParamInterface<DragCase> {};

TEST_P(BarDrag, LeftButtonShowsTheMemosAndDragsUnlessFixed) {
    const DragCase c = GetParam();
    // The settings hold no Top or Left, so finding either of them later proves that the release
    // wrote it.
    start(std::string("[Start]\r\nFix=") + c.fix + "\r\n", {memo(1500, 1500, "メモ")});
    memos.ShowMemos(memowindow::ShowMode::Hide);
    program.shared.dataChanged = c.changedBefore;
    const int left = bar->leftTwips(), top = bar->topTwips();

    // The pointer is given in twips: 150 and 45 are 10 and 3 pixels. The drag of 300 by 150 is 20
    // by 10 whole pixels, so no rounding blurs the expected position.
    forms::MouseArgs m{forms::kLeftButton, 0, 150, 45};
    bar->LblDateTime_MouseDown(m);
    // Checked before the pointer moves: the press alone brings the memos back, also when the bar
    // is fixed.
    EXPECT_TRUE(memos.window(0)->isVisible());
    m.x += static_cast<float>(c.dx);
    m.y += static_cast<float>(c.dy);
    bar->LblDateTime_MouseMove(m);
    bar->LblDateTime_MouseUp(m);

    const int newLeft = c.moves ? left + c.dx : left;
    const int newTop = c.moves ? top + c.dy : top;
    EXPECT_EQ(bar->leftTwips(), newLeft);
    EXPECT_EQ(bar->topTwips(), newTop);
    // A drag sets the mark, and writing the position does not clear it. A click leaves it as it
    // was, 0 or 1.
    EXPECT_EQ(program.shared.dataChanged, (c.moves || c.changedBefore == 1) ? 1 : 0);
    EXPECT_EQ(drag.dragging, 0);
    if (c.positionWritten) {
        EXPECT_EQ(iniValue("Start", "Top"), std::to_string(newTop));
        EXPECT_EQ(iniValue("Start", "Left"), std::to_string(newLeft));
    } else {
        EXPECT_EQ(iniValue("Start", "Top"), "(none)");
        EXPECT_EQ(iniValue("Start", "Left"), "(none)");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BarDrag,
                         ::testing::Values(DragCase{"Moved", "0", 300, 150, 0, true, true},
                                           DragCase{"Click", "0", 0, 0, 0, false, false},
                                           DragCase{"ClickAfterAChange", "0", 0, 0, 1, false, true},
                                           DragCase{"FixedBar", "-1", 300, 150, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Bar, OtherButtonsOpenTheBarMenuOnlyWhenThereIsOne) {
    start("", {memo(1500, 1500, "メモ")});
    memos.ShowMemos(memowindow::ShowMode::Hide);
    const forms::MouseArgs right{forms::kRightButton, 0, 150, 45};
    bar->LblDateTime_MouseDown(right);  // no menu yet: nothing happens
    EXPECT_EQ(drag.dragging, 0);
    EXPECT_FALSE(memos.window(0)->isVisible());

    int opened = 0;
    // The connection is kept so that it can be cut before the keyboard part. The bar counts as
    // having a menu once something is connected to this signal.
    const auto counting =
        QObject::connect(bar.get(), &controlbar::FrmStart::barMenuRequested, [&opened](QPoint) { ++opened; });
    bar->LblDateTime_MouseDown(right);
    bar->LblDateTime_MouseUp(right);
    // Press and release together ask for the menu once, not once each.
    EXPECT_EQ(opened, 1);

    // From the keyboard, the Menu key and Shift+F10 open it at the bar's top left corner.
    QObject::disconnect(counting);
    std::vector<QPoint> at;
    QObject::connect(bar.get(), &controlbar::FrmStart::barMenuRequested, [&at](QPoint p) { at.push_back(p); });
    QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the list can be compared without
    // running the event loop.
    QApplication::sendEvent(bar.get(), &menuKey);
    QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::sendEvent(&bar->CmdNew(), &shiftF10);  // the button ignores it: it reaches the bar
    EXPECT_EQ(at, (std::vector<QPoint>{bar->mapToGlobal(QPoint(0, 0)), bar->mapToGlobal(QPoint(0, 0))}));
    EXPECT_EQ(drag.dragging, 0);
    EXPECT_EQ(program.shared.dataChanged, 0);
}

struct FrameCase {
    const char* waku;
    QColor left, right;       // middle of the outer left and right columns
    QColor groove1, groove2;  // the second and third separator columns
};

class BarFrame : public Bar, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(BarFrame, PaintsItsFrameAndSeparators) {
    const FrameCase c = GetParam();
    // Back0 gives red, green and blue in decimal, so the bar's background is QColor(150, 100, 50).
    start(std::string("[Start]\r\nWaku=") + c.waku + "\r\n[DefColor]\r\nBack0=150 100 050\r\n");
    const QImage img = bar->grab().toImage();
    // The pixel positions below are valid only if one image pixel stands for one widget pixel, so
    // a different size stops the test here.
    ASSERT_EQ(img.size(), bar->size());
    // The middle row keeps clear of the corners, where the top and bottom edges meet the sides.
    const int mid = img.height() / 2;
    EXPECT_EQ(img.pixelColor(0, mid), c.left);
    EXPECT_EQ(img.pixelColor(img.width() - 1, mid), c.right);
    // buttonWidth() is in twips, so it is divided by 15 to get the pixel column.
    const int x = bar->buttonWidth() / kTpp;  // the first groove lies under the button's edge
    EXPECT_EQ(img.pixelColor(x + 2, mid), c.groove1);
    EXPECT_EQ(img.pixelColor(x + 3, mid), c.groove2);
}

// Style 2 derives its edges from the background 150, 100, 50. Adding 100 gives 250, 200, 150 on
// the left; taking 100 away gives 50, 0 and, held at zero, 0 on the right. Its groove columns show
// the plain background.
INSTANTIATE_TEST_SUITE_P(
    Styles, BarFrame,
    ::testing::Values(
        // Bevelled frame: raised outside, grooves in light and dark grey.
        FrameCase{"1", QColor(255, 255, 255), QColor(128, 128, 128), QColor(192, 192, 192), QColor(128, 128, 128)},
        // Coloured shadow: lighter top and left, darker bottom and right, no grooves.
        FrameCase{"2", QColor(250, 200, 150), QColor(50, 0, 0), QColor(150, 100, 50), QColor(150, 100, 50)}),
    [](const auto& info) { return std::string("Waku") + info.param.waku; });

}  // namespace

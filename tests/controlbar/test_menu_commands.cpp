// The commands of the two popup menus, on real memo windows (offscreen) with a scripted bar.
#include <gtest/gtest.h>
#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <map>

#include "controlbar/frm_menu.h"
#include "core/settings_file.h"
#include "core/text_routines.h"
#include "tests/memowindow/memo_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_services.h"
#include "tests/support/temp_dir.h"

namespace {

using core::MsgAnswer;

// Gives FrmMenu a bar to talk to through MenuBarHost. Requests to restyle or to end are only
// counted, so a test can tell how often a command made them and the program keeps running.
class FakeBar final : public controlbar::MenuBarHost {
public:
    // The bar's help topic travels as a property of its window; the help test expects 3002 back
    // from the bar's own help item.
    FakeBar() { window.setProperty("helpContext", 3002); }
    void applyTopMost() override { ++topMostApplied; }
    void closeAndEnd() override { ++closed; }
    QWidget* barWindow() override { return &window; }
    customcontrol::FontListControl& fontList() override { return fonts; }
    QWidget window;
    customcontrol::FontListControl fonts;  // never loaded: no fonts
    int topMostApplied = 0;
    int closed = 0;
};

// Builds the menu on the fixture's program and memo windows. Data folder and settings path both
// point into a temporary folder, so the log and the settings file that a command writes can be
// read back or blocked by the test.
class MenuCommands : public memotest::MemoFixture {
protected:
    MenuCommands() {
        program.dataDir = dir.path();
        // The path is set before the menu exists, since the switch commands write their keys to
        // this file.
        core::SetIniPath(program, "FUSENBAN.INI", dir.path());
        menu = std::make_unique<controlbar::FrmMenu>(program, *memos, bar);
        menu->PrepareMenus();
    }
    // The menu was built on the bar and the memo windows, so it goes first, while both still
    // exist.
    ~MenuCommands() override { menu.reset(); }

    // Trailing blanks of the record's text are dropped and the rest is turned into UTF-8, so that
    // it compares with plain literals.
    std::string text(int i) { return sjis::toUtf8(core::TrimTrailing(program.memo(i).textField())); }
    std::string logBytes() { return fusen_test::readBytes(dir / "FUSENBAN.LOG"); }

    fusen_test::TempDir dir;
    FakeBar bar;
    std::unique_ptr<controlbar::FrmMenu> menu;
};

// --- Arrange -------------------------------------------------------------------------------

TEST_F(MenuCommands, ArrangeLeftStacksByTheOldTopsAndTheWindowsFollow) {
    // The slots are out of order on purpose: the Tops 3000, 100 and 1500 sort to "first",
    // "second", "third". The highest memo becomes the anchor, and its Left of 900 is what the
    // whole column takes over.
    useMemo(0, 4000, 3000, "third");
    useMemo(1, 900, 100, "first");
    useMemo(2, 2000, 1500, "second\r\nof two lines");
    memos->RefreshMemos(0, 29);
    memos->ShowMemos(memowindow::ShowMode::Hide);  // arranging shows hidden memos again
    menu->MnSeiretu_Click(0);

    EXPECT_EQ(program.shared.dataChanged, 1);
    ASSERT_EQ(text(0), "first");
    ASSERT_EQ(text(1), "second\r\nof two lines");
    ASSERT_EQ(text(2), "third");
    for (int i = 1; i < 3; ++i) {
        const auto* above = memos->window(i - 1);
        // Each memo starts 150 twips below the bottom of the one above, which is 10 pixels at 15
        // twips each. The height comes from the window, because it differs with the text: the
        // second memo has two lines.
        EXPECT_EQ(program.memo(i).Top, program.memo(i - 1).Top + above->heightTwips() + 150) << i;
        EXPECT_EQ(program.memo(i).Left, 900) << i;
    }
    // Records and windows are separate things: after the sort the window of each slot must lie
    // where that slot's new record says.
    for (int i = 0; i < 3; ++i) {
        const auto* w = memos->window(i);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible()) << i;
        EXPECT_EQ(w->leftTwips(), program.memo(i).Left) << i;
        EXPECT_EQ(w->topTwips(), program.memo(i).Top) << i;
    }
}

TEST_F(MenuCommands, ArrangeRightLinesUpTheRightEdgesWithTheAnchor) {
    // The Tops already rise, so no record changes its slot and memo 0 stays the anchor. Index 1
    // aligns right edges where index 0 aligns left ones.
    useMemo(0, 9000, 100, "anchor memo");
    useMemo(1, 100, 200, "a much longer memo text");
    useMemo(2, 100, 300, "x");
    memos->RefreshMemos(0, 29);
    menu->MnSeiretu_Click(1);
    // The texts differ in length, so the expected Left differs per memo; only the sum of Left and
    // width is common to them.
    const int rightEdge = 9000 + memos->window(0)->widthTwips();
    for (int i = 1; i < 3; ++i) EXPECT_EQ(program.memo(i).Left + memos->window(i)->widthTwips(), rightEdge) << i;
}

TEST_F(MenuCommands, MemosThatWouldEndBelowTheScreenGoOnInTheNextColumn) {
    const int bottom = memotest::screen1024().height;  // 11520 twips
    useMemo(0, 3000, 0, "anchor");
    useMemo(1, 100, 5000, "would leave the screen");
    useMemo(2, 100, 6000, "would leave it too");
    memos->RefreshMemos(0, 29);
    // Sizes are measured once. They stay valid for all the passes because the Tops set below keep
    // each memo in its slot.
    const int h0 = memos->window(0)->heightTwips();
    const int h1 = memos->window(1)->heightTwips();
    const int w0 = memos->window(0)->widthTwips();
    const int w1 = memos->window(1)->widthTwips();
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        // Placed below the anchor the memo would end one twip below the screen; the third lies
        // lower still. Kept at their own heights, keep-on-screen pulled both onto one spot.
        program.memo(0).Top = bottom - h1 - 150 - h0 + 1;
        program.memo(0).Left = 3000;
        // The Tops rise from slot 0 to slot 2, so sorting changes nothing and h1 still belongs to
        // memo 1. The Tops are set again for each index, since the pass before has moved the
        // memos.
        program.memo(1).Top = bottom - h1;
        program.memo(2).Top = bottom + 2000;
        menu->MnSeiretu_Click(index);
        const int top = program.memo(0).Top;
        // To the left-aligned column the next one is added on the right: 3000 + w0 + 150. With
        // right edges aligned it is added on the left: the anchor's right edge, 3000 + w0, moves
        // back by w0 + 150 to 2850, and memo 1 ends there, so its Left is 2850 - w1. Either way
        // the new column starts at the anchor's Top.
        const int left1 = index == 0 ? 3000 + w0 + 150 : 3000 + w0 - (w0 + 150) - w1;
        EXPECT_EQ(program.memo(1).Top, top);
        EXPECT_EQ(program.memo(1).Left, left1);
        // The windows, kept on the screen, lie where the records say and overlap nowhere.
        for (int i : {0, 1, 2}) {
            const core::TwipRect r = memos->window(i)->rectTwips();
            EXPECT_EQ(r.left, program.memo(i).Left) << i;
            EXPECT_EQ(r.top, program.memo(i).Top) << i;
            // Taking only j below i compares each pair once. Two rectangles are apart when one
            // ends at or before the start of the other in either direction, so touching edges are
            // allowed.
            for (int j = 0; j < i; ++j) {
                const core::TwipRect o = memos->window(j)->rectTwips();
                EXPECT_TRUE(r.right() <= o.left || o.right() <= r.left || r.bottom() <= o.top || o.bottom() <= r.top)
                    << i << " over " << j << ": " << r.left << "," << r.top << " " << r.width << "x" << r.height
                    << " / " << o.left << "," << o.top << " " << o.width << "x" << o.height;
            }
        }
    }
    // One twip higher, and it fits below the anchor.
    program.memo(0).Top = bottom - h1 - 150 - h0;
    // Now memo 1 would end at exactly 11520, the screen's bottom, which still counts as fitting.
    // Its Top is left from the last pass, one twip below the anchor's new one, so it still sorts
    // second.
    program.memo(0).Left = 3000;
    program.memo(2).Top = bottom + 2000;
    menu->MnSeiretu_Click(0);
    EXPECT_EQ(program.memo(1).Top, program.memo(0).Top + h0 + 150);
    EXPECT_EQ(program.memo(1).Left, 3000);
}

TEST_F(MenuCommands, AColumnStartedOnTheSecondMonitorIsLaidOutWithThatMonitorsHeight) {
    // A second, taller monitor to the right of the first.
    const core::TwipRect primary = memotest::screen1024();
    const core::TwipRect tall{primary.width, 0, 1024 * 15, 1600 * 15};
    screen.setScreens({primary, tall});
    // From a Top of 11000 only 520 twips remain to the primary screen's bottom, too little for two
    // memos and the gap, but 13000 remain to this monitor's bottom at 24000.
    useMemo(0, tall.left + 1000, 11000, "anchor on the tall monitor");
    useMemo(1, tall.left + 3000, 12000, "below it");
    memos->RefreshMemos(0, 29);
    menu->MnSeiretu_Click(0);
    // On the primary screen's height (11520) this memo would have gone to a second column.
    EXPECT_EQ(program.memo(1).Top, 11000 + memos->window(0)->heightTwips() + 150);
    EXPECT_EQ(program.memo(1).Left, tall.left + 1000);
}

TEST_F(MenuCommands, WithEveryMemoFixedNothingMovesButTheTableIsReordered) {
    // useMemo hands back the record in the table, so the flag is set in place.
    useMemo(0, 500, 2000, "low").Fixed = '1';
    useMemo(1, 600, 100, "high").Fixed = '1';
    memos->RefreshMemos(0, 29);
    menu->MnSeiretu_Click(0);
    EXPECT_EQ(text(0), "high");
    // The whole record moves to slot 0 with its own Left and Top. Were the memos not fixed, "low"
    // would have been pulled up under "high" at Left 600.
    EXPECT_EQ(program.memo(0).Left, 600);
    EXPECT_EQ(program.memo(0).Top, 100);
    EXPECT_EQ(program.memo(1).Top, 2000);
    EXPECT_EQ(memos->window(1)->topTwips(), 2000);
}

// --- Delete --------------------------------------------------------------------------------

TEST_F(MenuCommands, DeleteAsksWithTheDisplayTextAndCancelChangesNothing) {
    // From 3 May to 10 May is 7 days, so the box shows あと7日 in place of the date in braces.
    useMemo(3, 100, 100, "{1995/5/10} 締切 ¥1");
    memos->RefreshMemos(0, 29);
    program.shared.currentMemo = 3;
    // The answer is queued before the command runs, because the box is answered inside the call.
    messages.answerNext(MsgAnswer::Cancel);
    menu->MnDel_Click(0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].captionUtf8(), "削除 - ログ保存");
    EXPECT_EQ(messages.shown()[0].textUtf8(), "あと7日 締切 ¥1");
    EXPECT_EQ(messages.shown()[0].icon, core::MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown()[0].buttons, core::MsgButtons::OkCancel);
    EXPECT_EQ(program.memo(3).InUse, 1);
    EXPECT_NE(memos->window(3), nullptr);
    EXPECT_EQ(program.shared.dataChanged, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "FUSENBAN.LOG"));
}

TEST_F(MenuCommands, DiscardFreesTheSlotAndClosesTheWindowWithoutALog) {
    // The memo is fixed as well: that keeps it from being arranged, not from being discarded.
    useMemo(2, 100, 100, "gone").Fixed = '1';
    // A copy, not a reference, so that the comparison below would notice a change to the
    // neighbour's record.
    const core::MemoRecord neighbour = useMemo(3, 100, 900, "stays");
    memos->RefreshMemos(0, 29);
    program.shared.currentMemo = 2;
    messages.answerNext(MsgAnswer::Ok);
    menu->MnDel_Click(1);
    EXPECT_EQ(messages.shown().at(0).captionUtf8(), "削除 - 廃棄");
    // The entire record is back to its empty state, not just InUse, and the neighbour stays in
    // slot 3 rather than moving up.
    EXPECT_EQ(program.memo(2), core::MemoRecord{});
    EXPECT_EQ(memos->window(2), nullptr);
    EXPECT_EQ(program.memo(3), neighbour);
    ASSERT_NE(memos->window(3), nullptr);
    EXPECT_TRUE(memos->window(3)->isVisible());
    EXPECT_EQ(program.shared.dataChanged, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "FUSENBAN.LOG"));
}

TEST_F(MenuCommands, DeleteWithLogAppendsTheEntryOfAMultiLineMemo) {
    fusen_test::writeBytes(dir / "FUSENBAN.LOG", "earlier\r\n");
    useMemo(0, 100, 100, "買い物\r\n牛乳  \r\n");
    memos->RefreshMemos(0, 29);
    program.shared.currentMemo = 0;
    messages.answerNext(MsgAnswer::Ok);
    menu->MnDel_Click(0);
    // The old entry stays in front. H7 is the Japanese era year for 1995. The blanks and the line
    // break at the memo's end are dropped; the entry then closes with one line break and an empty
    // line.
    EXPECT_EQ(logBytes(), "earlier\r\n" + sjis::lit("*** 削除日付：H7/5/3 WED 15:07 ***\r\n買い物\r\n牛乳\r\n\r\n"));
    EXPECT_EQ(program.memo(0).InUse, 0);
}

TEST_F(MenuCommands, AMemoWhoseLogEntryCannotBeWrittenIsReportedAndKept) {
    // A folder in the log's place makes opening it for writing fail with EISDIR, even for root.
    std::filesystem::create_directory(dir / "FUSENBAN.LOG");
    const core::MemoRecord kept = useMemo(0, 100, 100, "memo");
    memos->RefreshMemos(0, 29);
    program.shared.currentMemo = 0;
    messages.answerNext(MsgAnswer::Ok);
    menu->MnDel_Click(0);
    // The first box is the question, answered with OK; the second is the error. The log comes
    // before the removal, so a failure leaves record, window and dataChanged as they were.
    ASSERT_EQ(messages.shown().size(), 2u);
    // The designed line first, then the cause in words.
    EXPECT_TRUE(
        messages.shown()[1].textUtf8().starts_with("I/O Error (" + std::to_string(EISDIR) + ") FUSENBAN.LOG\r\n"))
        << messages.shown()[1].textUtf8();
    EXPECT_EQ(messages.shown()[1].icon, core::MsgIcon::Stop);
    EXPECT_EQ(program.memo(0), kept);
    ASSERT_NE(memos->window(0), nullptr);
    EXPECT_TRUE(memos->window(0)->isVisible());
    EXPECT_EQ(program.shared.dataChanged, 0);
}

// --- Switches ------------------------------------------------------------------------------

TEST_F(MenuCommands, FixAndTopMostToggleTheirSettingCheckMarkAndKey) {
    // Each case ties the key in the settings file to the value in memory and the command that
    // flips it.
    struct Case {
        const char* key;
        std::int16_t* value;
        void (controlbar::FrmMenu::*command)();
    };
    const Case cases[] = {{"Fix", &program.settings.Start.Fix, &controlbar::FrmMenu::MnFix_Click},
                          {"TopMost", &program.settings.Start.TopMost, &controlbar::FrmMenu::MnTop_Click}};
    for (const Case& c : cases) {
        const std::int16_t before = *c.value;
        QAction* item = menu->item(c.key == std::string("Fix") ? "MnFix" : "MnTop");
        EXPECT_EQ(item->isChecked(), before != 0) << c.key;
        (menu.get()->*c.command)();
        // On is stored as -1 and off as 0.
        EXPECT_EQ(*c.value, before ? 0 : -1) << c.key;
        EXPECT_EQ(item->isChecked(), *c.value != 0) << c.key;
        // The default of 99 is neither on nor off, so a key that was never written cannot pass for
        // a match.
        EXPECT_EQ(core::ReadIniInt(program, "Start", c.key, 99), *c.value) << c.key;
        (menu.get()->*c.command)();
        EXPECT_EQ(*c.value, before) << c.key;
        EXPECT_EQ(item->isChecked(), before != 0) << c.key;
        EXPECT_EQ(core::ReadIniInt(program, "Start", c.key, 99), before) << c.key;
    }
    // Only the two clicks on MnTop reach the bar; MnFix has nothing to apply there.
    EXPECT_EQ(bar.topMostApplied, 2);
}

// A switch that cannot be written (a folder in the settings file's place) still switches, and
// the user is told it will not last.
TEST_F(MenuCommands, ASwitchThatCannotBeWrittenSaysSo) {
    std::filesystem::create_directory(program.iniPath);
    menu->MnFix_Click();
    menu->MnTop_Click();
    // Fix starts off and TopMost starts on, so one click each gives -1 and 0 although nothing
    // could be saved.
    EXPECT_EQ(program.settings.Start.Fix, -1);
    EXPECT_EQ(program.settings.Start.TopMost, 0);
    ASSERT_EQ(messages.shown().size(), 2u);
    for (const auto& m : messages.shown()) {
        EXPECT_NE(m.textUtf8().find("に書き込めませんでした"), std::string::npos) << m.textUtf8();
        EXPECT_EQ(m.icon, core::MsgIcon::Exclamation);
    }
}

TEST_F(MenuCommands, FixingAMemoTogglesItsFlagAndCheckMark) {
    useMemo(4, 100, 100, "pin me");
    memos->RefreshMemos(0, 29);
    program.shared.currentMemo = 4;
    menu->MnMFix_Click();
    EXPECT_EQ(program.memo(4).Fixed, '1');
    EXPECT_TRUE(menu->item("MnMFix")->isChecked());
    EXPECT_EQ(program.shared.dataChanged, 1);
    menu->MnMFix_Click();
    // A released memo carries a blank in this field, not '0'.
    EXPECT_EQ(program.memo(4).Fixed, ' ');
    EXPECT_FALSE(menu->item("MnMFix")->isChecked());
}

// --- Copy, hide, help, exit, items ----------------------------------------------------------

TEST_F(MenuCommands, CopyPutsTheExpandedDisplayTextOnTheClipboard) {
    // 30 April lies 3 days before 3 May, hence 3日経過. The line break and blanks at the end are not
    // copied.
    useMemo(1, 100, 100, "提出 {1995/4/30} ¥\r\n  ");
    memos->RefreshMemos(0, 29);
    program.shared.currentMemo = 1;
    menu->MnCopy_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "提出 3日経過 ¥");
}

TEST_F(MenuCommands, CopyEndsLinesWithLineFeedsAndLeavesTheMemoAlone) {
    core::MemoRecord& r = useMemo(2, 100, 100, "買い物\r\n牛乳\r\n卵");
    // Copied before the command, as r refers to the live record. The line breaks change only in
    // the clipboard's text; the record keeps its CR LF pairs.
    const core::MemoRecord before = r;
    memos->RefreshMemos(0, 29);
    program.shared.currentMemo = 2;
    menu->MnCopy_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("買い物\n牛乳\n卵"));
    EXPECT_EQ(program.memo(2), before);
}

TEST_F(MenuCommands, HideAllHidesEveryMemoWindow) {
    useMemo(0, 100, 100, "a");
    useMemo(5, 100, 900, "b");
    memos->RefreshMemos(0, 29);
    menu->MnAllDel_Click();
    EXPECT_FALSE(memos->window(0)->isVisible());
    EXPECT_FALSE(memos->window(5)->isVisible());
    // Hidden is not deleted: the record stays in use.
    EXPECT_EQ(program.memo(5).InUse, 1);
}

TEST_F(MenuCommands, HelpShowsTheTopicOfTheWindowTheMenuWasOpenedOn) {
    useMemo(0, 100, 100, "a");
    memos->RefreshMemos(0, 29);
    menu->MnHelp_Click();
    menu->MnHelp2_Click();
    EXPECT_EQ(help.opened, (std::vector<std::int32_t>{3002, 3004}));
}

TEST_F(MenuCommands, ExitClosesTheBarOnce) {
    menu->MnEnd_Click();
    EXPECT_EQ(bar.closed, 1);
}

TEST_F(MenuCommands, TheAboutItemShowsTheAboutBoxOverTheBarWhileTheDialogIsOpen) {
    QString title;
    QWidget* parent = nullptr;
    std::int16_t flag = -1;
    // runCommand does not return while the box is open, so the check is queued beforehand and runs
    // in the dialog's own event loop. What it sees is kept in locals and compared after the call.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "a modal dialog is open";
        title = box->windowTitle();
        parent = box->parentWidget();
        flag = program.shared.dialogOpen;
        // Without this the box would stay open and runCommand would never return.
        box->accept();
    });
    menu->runCommand(menu->item("MnVer"));
    EXPECT_EQ(title, QString::fromUtf8("バージョン情報"));
    EXPECT_EQ(parent, bar.barWindow());
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(program.shared.dialogOpen, 0);
}

TEST_F(MenuCommands, EveryItemOfBothMenusCanBeChosen) {
    for (const char* name : {"MnAllDel", "MnCtlDef", "MnDefault", "MnFix", "MnTop", "MnHelp", "MnVer", "MnEnd",
                             "MnEdit", "MnMFix", "MnCopy", "MnHelp2"})
        EXPECT_TRUE(menu->item(name)->isEnabled()) << name;
    // MnSeiretu and MnDel are found by name and index, as several items share each name.
    EXPECT_TRUE(menu->item("MnSeiretu", 1)->isEnabled());
    EXPECT_TRUE(menu->item("MnDel", 0)->isEnabled());
}

// Each settings item shows its dialog modally, with the dialog-open flag set meanwhile; its OK
// leaves the request for the bar's timer.
TEST_F(MenuCommands, SettingsItemsShowTheirDialogsAndOkLeavesARefreshRequest) {
    struct Case {
        const char* item;
        const char* caption;
        std::int16_t core::SharedValues::*request;
    };
    const Case cases[] = {{"MnCtlDef", "設定 - ｺﾝﾄﾛｰﾙ画面", &core::SharedValues::BarRestyle},
                          {"MnDefault", "設定 - 表示画面", &core::SharedValues::MemoRedraw}};
    for (const Case& c : cases) {
        // Cleared first, so that the 1 found afterwards comes from this dialog's OK.
        program.shared.*c.request = 0;
        std::string shown;
        std::int16_t openFlag = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // With no dialog open, shown stays empty and the caption comparison below fails.
            if (!dialog) return;
            shown = dialog->windowTitle().toStdString();
            openFlag = program.shared.dialogOpen;
            // Return stands for OK here: it closes the dialog and leaves the request behind.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(dialog, &enter);
        });
        menu->runCommand(menu->item(c.item));
        EXPECT_EQ(shown, c.caption);
        EXPECT_EQ(openFlag, 1) << c.item;
        EXPECT_EQ(program.shared.dialogOpen, 0) << c.item;
        EXPECT_EQ(program.shared.*c.request, 1) << c.item;
    }
}

TEST_F(MenuCommands, TheMemoMenuRunsTheCommandChosenByItsKatakanaKeyAfterClosing) {
    useMemo(7, 100, 100, "delete me");
    memos->RefreshMemos(0, 29);
    messages.answerNext(MsgAnswer::Ok);
    // The menu holds the call in ShowMemoMenu until it closes, so the key press is timed to arrive
    // while it is open.
    QTimer::singleShot(50, menu->memoMenu(), [this] {
        // The key has no usable code, only the half-width ｻ as its text, so the item has to be
        // found by that text.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ｻ"));
        QCoreApplication::sendEvent(menu->memoMenu(), &key);
    });
    // If the key chose nothing, this closes the menu after 3 seconds and the test fails instead of
    // hanging. The timer belongs to the menu and is dropped with it.
    QTimer::singleShot(3000, menu->memoMenu(), [this] { menu->memoMenu()->close(); });
    menu->ShowMemoMenu(7, false, QPoint(20, 20));
    // The test never sets currentMemo itself; ShowMemoMenu does, and the deletion then acts on
    // slot 7.
    EXPECT_EQ(program.shared.currentMemo, 7);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].captionUtf8(), "削除 - 廃棄");
    EXPECT_EQ(program.memo(7).InUse, 0);
}

}  // namespace

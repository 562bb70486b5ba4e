// The memo editor joined to the program: the bar's new-memo button, a double click on a memo and
// 編集 of the memo menu open the real dialog; what it stores shows at once and reaches the data
// file; the bar's timer goes on under it. Offscreen, today 3 May 1995.
#include <gtest/gtest.h>
#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controlbar/bar_menus.h"
#include "controlbar/frm_start.h"
#include "controlbar/window_links.h"
#include "core/data_file.h"
#include "core/text_routines.h"
#include "editor/frm_mod.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/memo_files.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTpp = 15;
using fusen_test::fileOf;
using fusen_test::memo;
using fusen_test::readBytes;
using fusen_test::writeBytes;

class Editing : public ::testing::Test, protected fusen_test::FixedProgram {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    Editing() : FixedProgram(fs::path(), fusen_test::kExampleDay) {
        // Two screens side by side; the bar lives on the second.
        screen.setScreens({{0, 0, 1024 * kTpp, 768 * kTpp}, {1024 * kTpp, 0, 800 * kTpp, 600 * kTpp}});
    }
    void SetUp() override { program.dataDir = dir; }
    void TearDown() override {
        menus.reset();
        memoEditor.reset();
        bar.reset();
    }

    void start(const std::string& iniUtf8, const std::vector<core::MemoRecord>& records = {}) {
        writeBytes(dir / "FUSENBAN.INI", sjis::lit(iniUtf8));
        writeBytes(dir / "FUSENBAN.DAT", fileOf(records));
        bar = std::make_unique<controlbar::FrmStart>(program, memos, drag,
                                                     controlbar::StartPaths{dir / "fusenban.lock", dir});
        memoEditor = std::make_unique<editor::MemoEditor>(program, memos, bar.get());
        menus = std::make_unique<controlbar::BarMenus>(program, *bar, memos);
        controlbar::LinkWindows(*bar, memos, *menus, *memoEditor);
        bar->Form_Load();
        messages.clear();  // the FONT library is not beside the test
    }

    // Runs `inside` with each editor once it is on the screen; a test that leaves it open closes it.
    void whileOpen(std::function<void(editor::FrmMod&)> inside) {
        memoEditor->setShownHook([this, inside](editor::FrmMod& d) {
            QTimer::singleShot(0, &d, [this, &d, inside] {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
                ++opened;
                dialogOpenInside = program.shared.dialogOpen;
                inside(d);
                if (d.isVisible()) d.reject();
            });
        });
    }

    // Latin letters as key presses, Japanese as the input method commits it.
    static void type(editor::FrmMod& d, const char* utf8) {
        d.Txt1().setFocus();
        const QString text = QString::fromUtf8(utf8);
        bool latin = true;
        for (QChar c : text) latin = latin && c.unicode() < 0x80;
        if (latin) {
            QTest::keyClicks(&d.Txt1(), text);
            return;
        }
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(&d.Txt1(), &e);
    }

    fusen_test::TempDir dir{"editing"};
    memowindow::DragState drag;
    memowindow::MemoWindows memos{program, drag};
    std::unique_ptr<controlbar::FrmStart> bar;
    std::unique_ptr<editor::MemoEditor> memoEditor;
    std::unique_ptr<controlbar::BarMenus> menus;
    int opened = 0;
    std::int16_t dialogOpenInside = -1;
};

TEST_F(Editing, TheNewMemoButtonMakesAMemoOnTheBarsScreen) {
    start("[Start]\r\nTop=1500\r\nLeft=18000\r\n");  // the bar at pixel 1200, on the second screen
    ASSERT_TRUE(bar->CmdNew().isEnabled());
    whileOpen([](editor::FrmMod& d) {
        type(d, "milk {1995/5/10}");
        d.CmdOK().click();
    });
    bar->CmdNew().click();

    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialogOpenInside, 1);
    EXPECT_EQ(program.shared.dialogOpen, 0);
    const core::MemoRecord& r = program.memo(0);
    EXPECT_TRUE(r.inUse());
    EXPECT_EQ(r.Left, 1024 * kTpp + 400 * kTpp);
    EXPECT_EQ(r.Top, 300 * kTpp);
    EXPECT_EQ(r.FontSize, 12);
    EXPECT_EQ(r.BackColor, 0xFFFFFFu);
    EXPECT_EQ(core::TrimTrailing(r.textField()), "milk {1995/5/10}");
    // The memo shows at once, with its day count.
    ASSERT_NE(memos.window(0), nullptr);
    EXPECT_TRUE(memos.window(0)->isVisible());
    EXPECT_EQ(memos.window(0)->Lbl1().text(), QString::fromUtf8("milk あと7日"));
    EXPECT_EQ(memos.window(0)->pos(), QPoint(1424, 300));
    EXPECT_EQ(program.shared.dataChanged, 1);
}

TEST_F(Editing, CancelOnANewMemoLeavesTheSlotFree) {
    start("");
    whileOpen([](editor::FrmMod& d) {
        type(d, "abc");
        QTest::keyClick(&d.Txt1(), Qt::Key_Escape);
    });
    bar->CmdNew().click();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(program.memo(0).inUse());
    EXPECT_EQ(memos.window(0), nullptr);
    EXPECT_EQ(program.shared.dataChanged, 0);
}

TEST_F(Editing, ContinueOnTheLastFreeSlotEndsWithTheFullTableMessage) {
    std::vector<core::MemoRecord> all;
    for (int i = 0; i < core::kMemoSlots - 1; ++i) all.push_back(memo(1500, 1500, "m" + std::to_string(i)));
    start("", all);
    whileOpen([](editor::FrmMod& d) {
        type(d, "last");
        d.CmdCnt().click();
    });
    bar->CmdNew().click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(program.memo(29).inUse());
    ASSERT_NE(memos.window(29), nullptr);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].textUtf8(), "これ以上作成できません (30件まで)");
}

TEST_F(Editing, ADoubleClickEditsTheMemoAndItShowsTheNewTextAtOnce) {
    core::MemoRecord m = memo(3000, 3000, "買い物\r\n牛乳", 0xA0FFFF);
    m.FontSize = 16;
    m.Fixed = '1';
    start("", {memo(1500, 1500, "first"), m});
    std::string shownText;
    int shownSize = 0;
    whileOpen([&](editor::FrmMod& d) {
        shownText = d.Txt1().toPlainText().toStdString();
        shownSize = d.Txt1().font().pointSize();
        EXPECT_FALSE(d.CmdCnt().isVisible());
        d.Txt1().moveCursor(QTextCursor::End);
        type(d, "とパン");
        d.CmdOK().click();
    });
    memowindow::FrmMemo* w = memos.window(1);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(&w->Lbl1(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseDClick(&w->Lbl1(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shownText, "買い物\n牛乳");
    EXPECT_EQ(shownSize, 16);
    EXPECT_EQ(memos.window(1)->Lbl1().text(), QString::fromUtf8("買い物\r\n牛乳とパン"));
    const core::MemoRecord& r = program.memo(1);
    EXPECT_EQ(core::TrimTrailing(r.textField()), sjis::lit("買い物\r\n牛乳とパン"));
    EXPECT_EQ(r.Left, 3000);
    EXPECT_EQ(r.Top, 3000);
    EXPECT_EQ(r.Fixed, '1');
    EXPECT_EQ(r.BackColor, 0xA0FFFFu);
}

TEST_F(Editing, EditOfTheMemoMenuOpensTheEditorOnTheCurrentMemo) {
    start("", {memo(1500, 1500, "first"), memo(3000, 3000, "second")});
    std::string shownText;
    whileOpen([&](editor::FrmMod& d) { shownText = d.Txt1().toPlainText().toStdString(); });
    program.shared.currentMemo = 1;
    QAction* edit = menus->menu().item("MnEdit");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    menus->menu().runCommand(edit);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shownText, "second");
    EXPECT_EQ(program.shared.dataChanged, 0);  // left with Cancel
}

// Under the dialog the clock goes on; the refresh for a new day waits until it has closed.
TEST_F(Editing, TheBarsTimerKeepsRunningUnderTheEditor) {
    start("[Start]\r\nControl={hh:nn:ss}\r\n", {memo(1500, 1500, "{1995/5/10}")});
    const QString before = bar->LblDateTime().text();
    QString during;
    QString memoDuring;
    whileOpen([&](editor::FrmMod&) {
        clock.runTo(fusen_test::FixedClock::at(1995, 5, 4, 0, 0, 5));  // the alarm rings on the way
        during = bar->LblDateTime().text();
        memoDuring = memos.window(0)->Lbl1().text();
    });
    bar->CmdNew().click();
    EXPECT_EQ(before, "15:07:00");
    EXPECT_EQ(during, "00:00:05");
    EXPECT_EQ(memoDuring, QString::fromUtf8("あと7日"));
    bar->Timer1_Timer();
    EXPECT_EQ(memos.window(0)->Lbl1().text(), QString::fromUtf8("あと6日"));
}

// With "Save" on, the next tick after OK writes the memo; otherwise the end of the program does.
TEST_F(Editing, TheEditedMemoReachesTheDataFile) {
    start("[Default]\r\nSave=-1\r\n");
    whileOpen([](editor::FrmMod& d) {
        type(d, "saved");
        d.CmdOK().click();
    });
    bar->CmdNew().click();
    bar->Timer1_Timer();
    EXPECT_EQ(core::TrimTrailing(program.memo(0).textField()), "saved");
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({program.memo(0)}));
    EXPECT_EQ(program.shared.dataChanged, 0);
}

}  // namespace

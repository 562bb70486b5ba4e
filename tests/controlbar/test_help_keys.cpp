// F1 on the control bar and on the memo windows asks the help for the window's topic, and the help
// viewer that opens leaves the program running: the bar's timer goes on ticking and no modal
// dialog is counted as open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "controlbar/frm_start.h"
#include "helpviewer/folder_help_system.h"
#include "helpviewer/help_viewer.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/memo_files.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class HelpKeys : public ::testing::Test, protected fusen_test::FixedProgram {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    HelpKeys() : FixedProgram(fs::path(), fusen_test::kExampleDay) {}
    void SetUp() override { program.dataDir = dir; }
    void TearDown() override { bar.reset(); }

    void start(const std::string& iniUtf8) {
        fusen_test::writeBytes(dir / "FUSENBAN.INI", sjis::lit(iniUtf8));
        fusen_test::writeBytes(dir / "FUSENBAN.DAT", fusen_test::fileOf({fusen_test::memo(1500, 1500, "買い物")}));
        bar = std::make_unique<controlbar::FrmStart>(program, memos, drag,
                                                     controlbar::StartPaths{dir / "fusenban.lock", dir});
        bar->Form_Load();
    }

    fusen_test::TempDir dir{"help-keys"};
    memowindow::DragState drag;
    memowindow::MemoWindows memos{program, drag};
    std::unique_ptr<controlbar::FrmStart> bar;
};

TEST_F(HelpKeys, F1OnTheBarAndOnAMemoAsksForTheirTopics) {
    start("");
    ASSERT_NE(memos.window(0), nullptr);
    QTest::keyClick(bar.get(), Qt::Key_F1);
    QTest::keyClick(&bar->CmdNew(), Qt::Key_F1);  // the button leaves the key to its window
    QTest::keyClick(memos.window(0), Qt::Key_F1);
    QTest::keyClick(bar.get(), Qt::Key_F1, Qt::ShiftModifier);  // not the help key
    QTest::keyClick(bar.get(), Qt::Key_F2);
    EXPECT_EQ(help.opened, (std::vector<std::int32_t>{3002, 3002, 3004}));
}

TEST_F(HelpKeys, TheViewerOpensAtTheBarsTopicWhileTheBarsTimerGoesOn) {
    const char* bin = std::getenv("FUSEN_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    helpviewer::FolderHelpSystem shipped({fs::path(bin) / "help"}, messages);
    program.services.help = &shipped;
    clock.set(1995, 5, 3, 15, 7, 0);
    start("[Start]\r\nControl={hh:nn:ss}\r\n");
    ASSERT_EQ(bar->LblDateTime().text(), QStringLiteral("15:07:00"));
    messages.clear();  // the start-up's own (no FONT library in the test's folder)

    QTest::keyClick(bar.get(), Qt::Key_F1);
    ASSERT_TRUE(messages.shown().empty()) << messages.shown()[0].textUtf8();
    ASSERT_NE(shipped.viewer(), nullptr);
    EXPECT_TRUE(shipped.viewer()->isVisible());
    EXPECT_TRUE(shipped.viewer()->windowTitle().endsWith(QString::fromUtf8("コントロール画面")))
        << shipped.viewer()->windowTitle().toStdString();
    EXPECT_EQ(program.shared.dialogOpen, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The bar's own alarm, not a test's call, renders the next second while the viewer is open.
    QTest::qWait(20);
    clock.runTo(fusen_test::FixedClock::at(1995, 5, 3, 15, 7, 1));
    EXPECT_EQ(bar->LblDateTime().text(), QStringLiteral("15:07:01"));
    EXPECT_TRUE(shipped.viewer()->isVisible());

    // A memo's F1 turns the same window to the memo's topic.
    QTest::keyClick(memos.window(0), Qt::Key_F1);
    EXPECT_TRUE(shipped.viewer()->windowTitle().endsWith(QString::fromUtf8("メモ画面")));
    program.services.help = &help;
}

}  // namespace

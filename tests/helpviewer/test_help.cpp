// The help system and its viewer on a small help folder of the test's own: the message boxes it
// shows itself when the help or a topic is missing, the one viewer window and its navigation, the
// search, and a viewer that stays usable while a modal dialog of the program is open.
#include <gtest/gtest.h>

#include <QAccessible>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/paths.h"
#include "forms/dialog_window.h"
#include "helpviewer/folder_help_system.h"
#include "helpviewer/help_book.h"
#include "helpviewer/help_viewer.h"
#include "tests/support/fixed_program.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& p, const std::string& utf8) { std::ofstream(p, std::ios::binary) << utf8; }

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

class HelpFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    // Three topics: the contents (1000) links to the bar (3002) and to a topic without a number.
    void SetUp() override {
        write(dir / "contexts.txt",
              "# remark\n"
              "1000 contents.md\n"
              "3002 bar.md   # the control bar\n"
              "-    clock.md\n"
              "3004 gone.md\n"
              "not a line\n"
              "3006 ../outside.md\n");
        write(dir / "contents.md",
              "# 目次\n\n- [コントロール画面](bar.md)\n- [時計の書式](clock.md)\n- [消えた](nothing.md)\n");
        write(dir / "bar.md", "# コントロール画面\n\n時計と新しいメモのボタン。[時計の書式](clock.md)\n");
        write(dir / "clock.md", "# 時計の書式\n\n`{mr}` は空きメモリ。ｺﾝﾄﾛｰﾙ画面の時計。\n");
    }
    void TearDown() override { help.reset(); }

    helpviewer::FolderHelpSystem& system() {
        if (!help)
            help = std::make_unique<helpviewer::FolderHelpSystem>(std::vector<fs::path>{dir / "none", dir}, messages);
        return *help;
    }
    std::string lastMessage() const { return messages.shown().empty() ? "" : messages.shown().back().textUtf8(); }
    QString viewerTitle() const { return help->viewer()->windowTitle(); }

    fusen_test::TempDir dir{"fusen-help"};
    fusen_test::ScriptedMessageBoxes messages;
    std::unique_ptr<helpviewer::FolderHelpSystem> help;
};

TEST_F(HelpFolder, MapListsTopicsInOrderWithTheirTitlesAndSkipsWhatIsNoTopic) {
    const auto book = helpviewer::HelpBook::load(dir);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->topics().size(), 4u);  // the bad line and the path out of the folder are no topics
    EXPECT_EQ(book->topics()[0].title, q("目次"));
    EXPECT_EQ(book->topics()[2].context, 0);
    EXPECT_EQ(book->topicFor(0), book->topicFor(1000));
    EXPECT_EQ(book->topicFor(3002)->title, q("コントロール画面"));
    EXPECT_EQ(book->topicFor(3006), nullptr);
    EXPECT_FALSE(book->topicFor(3004)->readable);
    EXPECT_EQ(book->topicFor(3004)->title, q("gone.md"));
    EXPECT_FALSE(helpviewer::HelpBook::load(dir / "none"));
}

TEST_F(HelpFolder, SearchFindsWordsOfTheTextInEitherWidthTitlesFirst) {
    const auto book = helpviewer::HelpBook::load(dir);
    ASSERT_TRUE(book);
    struct Case {
        const char* words;
        std::vector<const char*> files;
    } cases[] = {
        {"空きメモリ", {"clock.md"}},
        {"  空きメモリ ", {"clock.md"}},                              // blanks around the words
        {"コントロール画面", {"bar.md", "contents.md", "clock.md"}},  // bar by its title first
        {"ｺﾝﾄﾛｰﾙ", {"bar.md", "contents.md", "clock.md"}},            // half-width finds full-width
        {"{MR}", {"clock.md"}},                                       // case folded, Markdown marks gone
        {"時計の書式", {"clock.md", "contents.md", "bar.md"}},
        {"存在しない言葉", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const helpviewer::HelpTopic* t : book->search(q(c.words))) got.push_back(t->file.toStdString());
        EXPECT_EQ(got, std::vector<std::string>(c.files.begin(), c.files.end())) << c.words;
    }
}

TEST_F(HelpFolder, WhatCannotBeShownIsSaidByTheHelpSystemItself) {
    struct Case {
        std::vector<fs::path> folders;
        std::int32_t context;
        const char* says;
        std::string names;
    } cases[] = {
        {{dir / "a", dir / "b"}, 1000, "ヘルプが見つかりません", (dir / "b").string()},
        {{dir}, 3999, "トピック番号 3999", ""},
        {{dir}, 3004, "見つからないか、読み込めません", (dir / "gone.md").string()},
    };
    for (const Case& c : cases) {
        messages.clear();
        helpviewer::FolderHelpSystem system(c.folders, messages);
        system.open(c.context);
        ASSERT_EQ(messages.shown().size(), 1u) << c.says;
        const auto& m = messages.shown()[0];
        EXPECT_EQ(m.captionUtf8(), "ヘルプ");
        EXPECT_EQ(m.icon, core::MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, core::MsgButtons::Ok);
        EXPECT_NE(m.textUtf8().find(c.says), std::string::npos) << m.textUtf8();
        EXPECT_NE(m.textUtf8().find(c.names), std::string::npos) << m.textUtf8();
        EXPECT_EQ(system.viewer(), nullptr);
    }
}

TEST_F(HelpFolder, HelpInstalledLaterIsFoundAtTheNextRequest) {
    helpviewer::FolderHelpSystem later({dir / "later"}, messages);
    later.open(1000);
    EXPECT_EQ(messages.shown().size(), 1u);
    fs::create_directory(dir / "later");
    fs::copy(dir / "contexts.txt", dir / "later");
    fs::copy(dir / "contents.md", dir / "later");
    later.open(1000);
    EXPECT_EQ(messages.shown().size(), 1u);
    ASSERT_NE(later.viewer(), nullptr);
}

TEST_F(HelpFolder, OneViewerWindowShowsEachRequestedTopicAndComesToTheFront) {
    system().open(3002);
    helpviewer::HelpViewer* viewer = help->viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewerTitle(), q("ﾌｾﾝﾊﾞﾝ ヘルプ - コントロール画面"));
    EXPECT_NE(viewer->browser().toPlainText().indexOf(q("新しいメモのボタン")), -1);

    viewer->close();  // closed by the user; the next request brings it back
    EXPECT_FALSE(viewer->isVisible());
    system().open(0);
    EXPECT_EQ(help->viewer(), viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewerTitle(), q("ﾌｾﾝﾊﾞﾝ ヘルプ - 目次"));

    int viewers = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<helpviewer::HelpViewer*>(w)) ++viewers;
    EXPECT_EQ(viewers, 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(HelpFolder, LinksBackForwardContentsAndTheTopicList) {
    system().open(1000);
    helpviewer::HelpViewer& v = *help->viewer();
    EXPECT_FALSE(v.backButton().isEnabled());

    v.followLink(QUrl("bar.md"));
    EXPECT_EQ(v.currentTopic()->file, q("bar.md"));
    v.followLink(QUrl("clock.md"));
    EXPECT_EQ(viewerTitle(), q("ﾌｾﾝﾊﾞﾝ ヘルプ - 時計の書式"));
    ASSERT_TRUE(v.backButton().isEnabled());
    v.backButton().click();
    EXPECT_EQ(v.currentTopic()->file, q("bar.md"));
    ASSERT_TRUE(v.forwardButton().isEnabled());
    v.forwardButton().click();
    EXPECT_EQ(v.currentTopic()->file, q("clock.md"));
    v.contentsButton().click();
    EXPECT_EQ(v.currentTopic()->file, q("contents.md"));

    // A link to a topic that is not there: the help system says so, the topic stays.
    v.followLink(QUrl("nothing.md"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(lastMessage().find("nothing.md"), std::string::npos) << lastMessage();
    EXPECT_EQ(v.currentTopic()->file, q("contents.md"));

    // Without search words the list holds every topic of the contents.
    ASSERT_EQ(v.topicList().count(), 4);
    EXPECT_EQ(v.topicList().item(1)->text(), q("コントロール画面"));
    EXPECT_EQ(v.topicList().currentRow(), 0);  // the topic shown
    v.followLink(QUrl("clock.md"));
    EXPECT_EQ(v.topicList().currentRow(), 2);
    EXPECT_TRUE(v.searchResult().isHidden());
}

TEST_F(HelpFolder, TypedSearchListsTheTopicsAndEnterShowsTheFirstWithTheWordsMarked) {
    system().open(1000);
    helpviewer::HelpViewer& v = *help->viewer();
    v.searchBox().setText(q("空きメモリ"));
    ASSERT_EQ(v.topicList().count(), 1);
    EXPECT_EQ(v.topicList().item(0)->text(), q("時計の書式"));
    EXPECT_NE(v.searchResult().text().indexOf(q("1 件")), -1);
    QTest::keyClick(&v.searchBox(), Qt::Key_Return);
    EXPECT_EQ(v.currentTopic()->file, q("clock.md"));
    EXPECT_EQ(v.browser().textCursor().selectedText(), q("空きメモリ"));

    v.searchBox().setText(q("存在しない言葉"));
    EXPECT_EQ(v.topicList().count(), 0);
    EXPECT_EQ(v.searchResult().text(), q("見つかりません。"));
    v.searchBox().clear();
    EXPECT_EQ(v.topicList().count(), 4);
}

TEST_F(HelpFolder, ViewerStaysUsableWhileAModalDialogIsOpen) {
    system().open(3002);
    helpviewer::HelpViewer& v = *help->viewer();
    QWindow* viewerWindow = v.windowHandle();
    ASSERT_NE(viewerWindow, nullptr);

    // A modal dialog opens while the viewer is there (as the editor would), then asks for help.
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(viewerWindow->transientParent(), dialog.windowHandle());
    system().open(1000);

    // Keys typed into the viewer's search box arrive there, through the window system's path that
    // a modal dialog would block.
    v.activateWindow();
    v.searchBox().setFocus();
    for (char c : std::string("mr")) QTest::keyClick(viewerWindow, c);
    EXPECT_EQ(v.searchBox().text(), q("mr"));

    dialog.hide();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(viewerWindow->transientParent(), nullptr);  // an ordinary window again
}

TEST_F(HelpFolder, F1InAModalDialogOfTheProgramShowsItsTopicInAViewerThatTakesInput) {
    fusen_test::FixedProgram run;
    run.program.services.help = &system();
    forms::DialogWindow dialog(run.program);
    dialog.setHelpContext(3002);
    bool checked = false;
    QTimer::singleShot(0, &dialog, [&] {
        // Inside the dialog's own modal loop.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_F1);
        helpviewer::HelpViewer* v = help->viewer();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(viewerTitle(), q("ﾌｾﾝﾊﾞﾝ ヘルプ - コントロール画面"));
        EXPECT_EQ(run.program.shared.dialogOpen, 1);  // the dialog's, the viewer counts for nothing
        v->searchBox().setFocus();
        for (char c : std::string("gr")) QTest::keyClick(v->windowHandle(), c);
        EXPECT_EQ(v->searchBox().text(), q("gr"));
        checked = true;
        dialog.reject();
    });
    forms::ShowModal(run.program, dialog);
    EXPECT_TRUE(checked);
    EXPECT_EQ(run.program.shared.dialogOpen, 0);
    EXPECT_TRUE(help->viewer()->isVisible());  // the help stays when the dialog goes
}

TEST_F(HelpFolder, KeysOfTheViewer) {
    system().open(3002);
    helpviewer::HelpViewer& v = *help->viewer();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));  // the request made it the active window
    QTest::keyClick(&v, Qt::Key_F1);
    EXPECT_EQ(v.currentTopic()->file, q("contents.md"));
    QTest::keyClick(&v.browser(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(v.currentTopic()->file, q("bar.md"));
    QTest::keyClick(&v, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(v.searchBox().hasFocus());
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
}

// A reader hears the viewer by its topic, the topic list by what it lists, and when the viewer
// closes the window that asked for it has the keyboard again.
TEST_F(HelpFolder, TheViewerIsNamedByItsTopicAndGivesTheKeyboardBackWhenItCloses) {
    QWidget opener;
    opener.setWindowTitle(QStringLiteral("opener"));
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    system().open(3002);
    helpviewer::HelpViewer& v = *help->viewer();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&v)->text(QAccessible::Name), q("コントロール画面"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&v.browser())->text(QAccessible::Name), q("コントロール画面"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&v.topicList())->text(QAccessible::Name), q("項目の一覧"));
    v.followLink(QUrl("clock.md"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&v)->text(QAccessible::Name), q("時計の書式"));

    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&opener)) << "no window has the keyboard";
}

}  // namespace

namespace {

// The installed program finds the installed help relative to itself, wherever it was installed.
TEST(HelpFolders, BesideTheProgramThenTheDataFolderOfItsInstallation) {
    EXPECT_EQ(core::HelpFolders("/opt/fb/bin"),
              (std::vector<std::filesystem::path>{"/opt/fb/bin/help", "/opt/fb/share/fusenban/help"}));
}

}  // namespace

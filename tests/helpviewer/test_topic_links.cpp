// The links of a help topic as a screen reader finds them (offscreen, through Qt's accessibility
// interfaces): children of the topic's text named by their words, placed where their words stand,
// pressed to follow them; the link that Tab chooses has the focus to a reader, and the reader is
// told so; the topic is still read as text.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "helpviewer/folder_help_system.h"
#include "helpviewer/help_viewer.h"
#include "helpviewer/topic_view.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(TopicLinks, AreFoundInTheOrderOfTheTextEachWholeWhateverItsStyle) {
    const struct {
        const char* markdown;
        std::vector<std::pair<const char*, const char*>> links;  // words, target
    } cases[] = {
        {"前の[時計の**書式**](clock.md)と[バー](bar.md)。", {{"時計の書式", "clock.md"}, {"バー", "bar.md"}}},
        // Side by side but leading elsewhere: two links.
        {"[一つ](a.md)[二つ](b.md)", {{"一つ", "a.md"}, {"二つ", "b.md"}}},
        {"# 見出し\n\n本文だけ。\n", {}},
        // Words that break over two lines of the source are one link of one line.
        {"[長い\n言葉](long.md)", {{"長い 言葉", "long.md"}}},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        doc.setMarkdown(q(c.markdown));
        const std::vector<helpviewer::TopicLink> found = helpviewer::LinksOf(doc);
        ASSERT_EQ(found.size(), c.links.size()) << c.markdown;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].text, q(c.links[i].first)) << c.markdown;
            EXPECT_EQ(found[i].href, q(c.links[i].second)) << c.markdown;
            // The characters of the link are the link's words as the document holds them.
            QTextCursor words(&doc);
            words.setPosition(found[i].start);
            words.setPosition(found[i].end, QTextCursor::KeepAnchor);
            EXPECT_TRUE(words.charFormat().isAnchor()) << c.markdown;
        }
    }
}

class TopicReader : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    void SetUp() override {
        write("contexts.txt", "1000 contents.md\n3002 bar.md\n-    clock.md\n");
        write("contents.md",
              "# 目次\n\n前の[コントロール画面](bar.md)と[時計の**書式**](clock.md)。\n\n終わりの行。\n");
        write("bar.md", "# コントロール画面\n\n時計と新しいメモのボタン。\n");
        write("clock.md", "# 時計の書式\n\n`{mr}` は空きメモリ。\n");
    }
    void TearDown() override { help.reset(); }
    void write(const char* name, const std::string& utf8) { std::ofstream(dir / name, std::ios::binary) << utf8; }

    helpviewer::HelpViewer& openContents() {
        help = std::make_unique<helpviewer::FolderHelpSystem>(std::vector<fs::path>{dir}, messages);
        help->open(1000);
        helpviewer::HelpViewer& v = *help->viewer();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
        return v;
    }
    static QAccessibleInterface* topicOf(helpviewer::HelpViewer& v) {
        return QAccessible::queryAccessibleInterface(&v.browser());
    }
    static std::vector<QAccessibleInterface*> linksOf(QAccessibleInterface* topic) {
        std::vector<QAccessibleInterface*> out;
        for (int i = 0; i < topic->childCount(); ++i)
            if (QAccessibleInterface* c = topic->child(i); c && c->role() == QAccessible::Link) out.push_back(c);
        return out;
    }
    fusen_test::TempDir dir{"fusen-topic-links"};
    fusen_test::ScriptedMessageBoxes messages;
    std::unique_ptr<helpviewer::FolderHelpSystem> help;
};

TEST_F(TopicReader, LinksAreChildrenOfTheTextNamedByTheirWordsWherePressFollowsThem) {
    helpviewer::HelpViewer& v = openContents();
    QAccessibleInterface* topic = topicOf(v);
    const std::vector<QAccessibleInterface*> links = linksOf(topic);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->text(QAccessible::Name), q("コントロール画面"));
    EXPECT_EQ(links[1]->text(QAccessible::Name), q("時計の書式"));
    for (QAccessibleInterface* link : links) {
        EXPECT_EQ(link->parent(), topic);
        EXPECT_EQ(topic->child(topic->indexOfChild(link)), link);
        // Where its words stand: inside the text, and the element found there is the link.
        const QRect r = link->rect();
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(topic->rect().contains(r)) << "link " << r.x() << "," << r.y();
        EXPECT_EQ(topic->childAt(r.center().x(), r.center().y()), link);
        EXPECT_FALSE(link->state().offscreen);
        ASSERT_NE(link->actionInterface(), nullptr);
        EXPECT_TRUE(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // The first link's words stand before the second's on their line.
    EXPECT_LT(links[0]->rect().right(), links[1]->rect().left());

    links[1]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.currentTopic() && v.currentTopic()->file == q("clock.md"); }, 2000));
    // The new topic has no link; the old links are gone with their topic.
    EXPECT_TRUE(linksOf(topicOf(v)).empty());
}

// Read as Qt's own text browser is read: the same text, the same lines, words and sentences
// around every offset, the same characters under the same points.
TEST_F(TopicReader, TheTopicIsReadAsQtsOwnTextBrowserIsRead) {
    helpviewer::HelpViewer& v = openContents();
    QAccessibleInterface* topic = topicOf(v);
    QAccessibleTextInterface* text = topic->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(topic->role(), QAccessible::StaticText);
    EXPECT_TRUE(topic->state().readOnly);
    EXPECT_EQ(topic->text(QAccessible::Value), v.browser().toPlainText());

    QTextBrowser plain(&v);  // a plain browser has Qt's own reader's view
    plain.setFont(v.browser().font());
    plain.setGeometry(v.browser().geometry());
    plain.setMarkdown(v.browser().toMarkdown());
    plain.show();
    QAccessibleTextInterface* own = QAccessible::queryAccessibleInterface(&plain)->textInterface();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(text->characterCount(), own->characterCount());
    EXPECT_EQ(text->text(0, text->characterCount()), own->text(0, own->characterCount()));
    for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                          QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
        for (int offset = 0; offset <= text->characterCount(); ++offset) {
            int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
            EXPECT_EQ(text->textAtOffset(offset, boundary, &s1, &e1), own->textAtOffset(offset, boundary, &s2, &e2))
                << "at " << offset << " boundary " << boundary;
            EXPECT_EQ(std::pair(s1, e1), std::pair(s2, e2)) << "at " << offset << " boundary " << boundary;
            EXPECT_EQ(text->textBeforeOffset(offset, boundary, &s1, &e1),
                      own->textBeforeOffset(offset, boundary, &s2, &e2))
                << "before " << offset << " boundary " << boundary;
            EXPECT_EQ(text->textAfterOffset(offset, boundary, &s1, &e1),
                      own->textAfterOffset(offset, boundary, &s2, &e2))
                << "after " << offset << " boundary " << boundary;
        }
    }
    // A character is found where it stands, in both.
    const int second = v.browser().toPlainText().indexOf(q("前の"));
    const QRect r = text->characterRect(second);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(text->offsetAtPoint(r.center()), second);
    const QRect theirs = own->characterRect(second);
    EXPECT_EQ(own->offsetAtPoint(theirs.center()), second);
    EXPECT_EQ(r.top() - topic->rect().top(),
              theirs.top() - QAccessible::queryAccessibleInterface(&plain)->rect().top());
}

TEST_F(TopicReader, TheLinkThatTabChoosesHasTheFocusUntilTheFocusLeavesTheText) {
    helpviewer::HelpViewer& v = openContents();
    v.browser().setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(v.browser().hasFocus());
    const std::vector<QAccessibleInterface*> links = linksOf(topicOf(v));
    ASSERT_EQ(links.size(), 2u);
    EXPECT_FALSE(links[0]->state().focused);

    const auto focused = [&] {
        std::vector<bool> out;
        for (QAccessibleInterface* link : links) out.push_back(link->state().focused);
        return out;
    };
    QTest::keyClick(&v.browser(), Qt::Key_Tab);
    EXPECT_EQ(v.browser().chosenLink(), 0);
    EXPECT_EQ(focused(), (std::vector<bool>{true, false}));
    EXPECT_EQ(topicOf(v)->focusChild(), links[0]);
    QTest::keyClick(&v.browser(), Qt::Key_Tab);
    EXPECT_EQ(focused(), (std::vector<bool>{false, true}));
    QTest::keyClick(&v.browser(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), (std::vector<bool>{true, false}));

    v.searchBox().setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focused(), (std::vector<bool>{false, false})) << "a link keeps the focus after it left the text";
    v.browser().setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&v.browser(), Qt::Key_Tab);
    QTest::keyClick(&v.browser(), Qt::Key_Tab);
    EXPECT_EQ(focused(), (std::vector<bool>{false, true}));
    // Enter follows the link chosen, as before.
    QTest::keyClick(&v.browser(), Qt::Key_Return);
    ASSERT_NE(v.currentTopic(), nullptr);
    EXPECT_EQ(v.currentTopic()->file, q("clock.md"));
}

TEST_F(TopicReader, SetFocusOnALinkChoosesItAsTabDoes) {
    helpviewer::HelpViewer& v = openContents();
    v.searchBox().setFocus(Qt::OtherFocusReason);
    const std::vector<QAccessibleInterface*> links = linksOf(topicOf(v));
    ASSERT_EQ(links.size(), 2u);
    links[1]->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(v.browser().hasFocus());
    EXPECT_EQ(v.browser().chosenLink(), 1);
    EXPECT_TRUE(links[1]->state().focused);
    EXPECT_EQ(v.currentTopic()->file, q("contents.md")) << "choosing is no following";
}

// The topic list is one of the program's lists: the topic shown is its current entry, focused to a
// reader only while the list has the focus.
TEST_F(TopicReader, TheTopicListsEntryIsFocusedOnlyWhileTheListHasTheFocus) {
    helpviewer::HelpViewer& v = openContents();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&v.topicList());
    ASSERT_EQ(list->childCount(), 3);
    ASSERT_EQ(v.topicList().currentRow(), 0);
    v.browser().setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(list->child(0)->state().focused);
    EXPECT_TRUE(list->child(0)->state().selected);
    v.topicList().setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(list->child(0)->state().focused);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), q("目次"));
}

// The document changes under a reader more often than its links do (a picture laid out once it is
// loaded): the elements of links that stayed are the same elements, and still lead where they did.
TEST_F(TopicReader, ALinkKeptThroughAChangeOfTheDocumentIsTheSameElement) {
    helpviewer::HelpViewer& v = openContents();
    const std::vector<QAccessibleInterface*> before = linksOf(topicOf(v));
    ASSERT_EQ(before.size(), 2u);
    QTextCursor word(v.browser().document());
    word.setPosition(v.browser().toPlainText().indexOf(q("終わり")));
    word.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    word.mergeCharFormat(bold);
    QCoreApplication::processEvents();
    EXPECT_EQ(linksOf(topicOf(v)), before);
    ASSERT_TRUE(before[0]->isValid());
    EXPECT_EQ(before[0]->text(QAccessible::Name), q("コントロール画面"));
    before[0]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.currentTopic() && v.currentTopic()->file == q("bar.md"); }, 2000));
}

}  // namespace

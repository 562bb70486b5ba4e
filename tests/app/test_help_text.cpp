// The help as the program ships it (the build's bin/help): a topic for every window's help context
// whose title names that window, every control and menu item of a window named in its topic,
// links and pictures that all lead somewhere, no topic left out of the map, Japanese words of the
// texts found by the search, the examples of the clock, day-count and calendar topics as the
// program really renders or inserts them, and every command-line option explained.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "controlbar/bar_menu_items.h"
#include "controlbar/frm_start.h"
#include "core/clock_format.h"
#include "core/day_counts.h"
#include "core/help_system.h"
#include "core/paths.h"
#include "customcontrol/control_host.h"
#include "editor/frm_mod.h"
#include "editor/frm_mod_menus.h"
#include "forms/controls/controls.h"
#include "helpviewer/help_book.h"
#include "memowindow/frm_memo.h"
#include "platform/qt/qt_text.h"
#include "settings/frm_ctl_opt.h"
#include "settings/frm_opt.h"
#include "settings/frm_ver.h"
#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The words a window shows of its controls: the titles of its frames and the captions of its
// buttons, check boxes and options, as they stand when it has opened. `dated` names the option
// arrays whose captions are today's date written in each style.
std::vector<QString> captionsOf(const forms::ControlTable& controls, const std::set<std::string>& dated = {}) {
    std::vector<QString> words;
    for (const auto& e : controls.entries()) {
        if (dated.contains(e.name)) continue;
        QString word;
        if (const auto* frame = qobject_cast<const QGroupBox*>(e.widget)) word = frame->title();
        if (const auto* button = qobject_cast<const QAbstractButton*>(e.widget)) word = button->text();
        if (!word.isEmpty()) words.push_back(word);
    }
    return words;
}

// The captions of menu items without their access keys ("切り取り(&T&ｷ)" is 切り取り), and their
// shortcuts; the menus' own titles too where a menu bar shows them.
std::vector<QString> menuWords(const std::vector<forms::MenuSpec>& menus, bool titles) {
    const auto shown = [](std::string_view caption) {
        QString c = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
        const qsizetype keys = c.indexOf(QStringLiteral("(&"));
        if (keys >= 0) c.remove(keys, c.indexOf(u')', keys) - keys + 1);
        return c;
    };
    std::vector<QString> words;
    for (const forms::MenuSpec& menu : menus) {
        if (titles) words.push_back(shown(menu.caption));
        for (const forms::MenuItemSpec& item : menu.items) {
            if (item.caption == "-") continue;
            words.push_back(shown(item.caption));
            if (!item.shortcut.empty()) words.push_back(shown(item.shortcut));
        }
    }
    return words;
}

class ShippedHelp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fusen_test::ensureQtApp();
        const char* bin = std::getenv("FUSEN_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        // The folder the program finds first beside itself.
        book = helpviewer::HelpBook::load(core::HelpFolders(bin).front());
    }
    void SetUp() override { ASSERT_TRUE(book) << "no help beside the built program"; }

    static std::string markdownOf(const char* file) {
        const helpviewer::HelpTopic* t = book->topicOfFile(file);
        return t ? fusen_test::readBytes(book->pathOf(*t)) : std::string();
    }

    // What a reader of the topic reads: its text as the viewer shows it, without the marks.
    static QString readText(const char* file) {
        QTextDocument doc;
        doc.setMarkdown(q(markdownOf(file)));
        return doc.toPlainText();
    }

    // The body rows of the Markdown tables in the section of `heading` ("## 例"): the cells,
    // trimmed; the heading row of each table left out.
    static std::vector<std::vector<std::string>> tableRows(const char* file, const std::string& heading) {
        std::vector<std::string> lines;
        std::istringstream in(markdownOf(file));
        std::string line;
        bool inSection = false;
        while (std::getline(in, line)) {
            if (line.starts_with("#")) inSection = line == heading;
            if (inSection && line.starts_with("|")) lines.push_back(line);
        }
        std::vector<std::vector<std::string>> rows;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool rule = lines[i].starts_with("|---");
            if (rule || (i + 1 < lines.size() && lines[i + 1].starts_with("|---"))) continue;
            std::vector<std::string> cells;
            std::string cell;
            std::istringstream cellsIn(lines[i].substr(1));
            while (std::getline(cellsIn, cell, '|')) {
                const auto a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
                cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
            }
            rows.push_back(cells);
        }
        return rows;
    }

    // The rows of those tables whose first cell is code (`yyyy`).
    static std::vector<std::vector<std::string>> codeRows(const char* file, const std::string& heading) {
        std::vector<std::vector<std::string>> rows;
        for (auto& row : tableRows(file, heading))
            if (!row.empty() && row[0].starts_with("`")) rows.push_back(std::move(row));
        return rows;
    }

    // The code spans of a cell: "`ggg`、`gggg`" gives ggg and gggg.
    static std::vector<std::string> codeSpans(const std::string& cell) {
        std::vector<std::string> spans;
        for (std::size_t a = cell.find('`'); a != std::string::npos; a = cell.find('`', a)) {
            const std::size_t b = cell.find('`', a + 1);
            if (b == std::string::npos) break;
            spans.push_back(cell.substr(a + 1, b - a - 1));
            a = b + 1;
        }
        return spans;
    }

    static inline std::optional<helpviewer::HelpBook> book;
};

TEST_F(ShippedHelp, EveryHelpContextOfTheProgramOpensATopicNamedAfterItsWindow) {
    // The names the program gives its windows: captions, or the menus' names for the bar and memos.
    const struct {
        std::int32_t context;
        const char* window;
    } windows[] = {
        {core::kHelpContents, "目次"},  // the editor's ﾍﾙﾌﾟ - 目次
        {controlbar::FrmStart::kHelpContext, "ｺﾝﾄﾛｰﾙ画面"},
        {memowindow::FrmMemo::kHelpContext, "メモ画面"},
        {editor::FrmMod::kHelpContext, "編集"},
        {settings::FrmCtlOpt::kHelpContext, "設定 - ｺﾝﾄﾛｰﾙ画面"},
        {settings::FrmOpt::kHelpContext, "設定 - 表示画面"},
        {settings::FrmVer::kHelpContext, "バージョン情報"},
    };
    for (const auto& w : windows) {
        const helpviewer::HelpTopic* topic = book->topicFor(w.context);
        ASSERT_NE(topic, nullptr) << w.context;
        EXPECT_TRUE(topic->readable) << topic->file.toStdString();
        EXPECT_TRUE(
            helpviewer::HelpBook::searchForm(topic->title).contains(helpviewer::HelpBook::searchForm(q(w.window))))
            << w.context << ": " << topic->title.toStdString();
    }
}

TEST_F(ShippedHelp, EveryControlAndMenuItemIsNamedInTheTopicOfItsWindow) {
    fusen_test::TempDir dir{"help-windows"};
    fusen_test::FixedProgram p(dir.path(), fusen_test::kExampleDay);
    customcontrol::FontListControl noFonts;  // the font lists stay empty: their entries are not the design's
    editor::FrmMod editor(p.program, core::TwipRect{0, 0, 12000, 9000});
    settings::FrmOpt display(p.program, noFonts);
    settings::FrmCtlOpt bar(p.program, noFonts);
    settings::FrmVer about(p.program);
    const auto joined = [](std::vector<QString> a, const std::vector<QString>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* window;
        std::vector<const char*> topics;
        std::vector<QString> words;
    } windows[] = {
        {"FrmMod",
         {"editor.md", "calendar.md"},
         joined(captionsOf(editor.controls()), menuWords(editor::FrmModMenus(), true))},
        {"FrmOpt", {"display_settings.md"}, captionsOf(display.controls(), {"OptKanEi", "OptNen", "OptYou"})},
        {"FrmCtlOpt", {"bar_settings.md"}, captionsOf(bar.controls())},
        {"FrmVer",
         {"about.md"},
         joined(captionsOf(about.controls()), {about.controls().get<forms::AutoLabel>("Label2").text()})},
        {"the bar's menu", {"control_bar.md"}, menuWords({controlbar::BarMenuItems().at(0)}, false)},
        {"a memo's menu", {"memo_window.md"}, menuWords({controlbar::BarMenuItems().at(1)}, false)},
    };
    for (const auto& w : windows) {
        QString read;
        for (const char* topic : w.topics) read += helpviewer::HelpBook::searchForm(readText(topic));
        EXPECT_GE(w.words.size(), 1u) << w.window;
        for (const QString& word : w.words)
            EXPECT_TRUE(read.contains(helpviewer::HelpBook::searchForm(word)))
                << w.window << ": " << word.toStdString();
    }
}

TEST_F(ShippedHelp, CalendarAndTimeStampExamplesAreWhatTheEditorInserts) {
    // The day of the examples, Sunday 20 December 2026 at 15:07, with the settings of a first start.
    fusen_test::TempDir dir{"help-editor"};
    fusen_test::FixedProgram p(dir.path(), core::DateTime{2026, 12, 20, 15, 7, 0, 1});
    editor::FrmMod editor(p.program, core::TwipRect{0, 0, 12000, 9000});
    editor.show();
    const forms::ControlTable& controls = editor.controls();
    const auto press = [](QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center()); };
    const auto written = [&editor] { return editor.Txt1().toPlainText().toStdString(); };
    QWidget* christmas = nullptr;  // the day of the table's examples in the month the editor opens at
    for (int i = 0; i < editor::kCalendarCells; ++i)
        if (controls.get<QLabel>("LblDate", i).text() == "25") christmas = &controls.get<QWidget>("LblDate", i);
    ASSERT_NE(christmas, nullptr);

    const auto rows = tableRows("calendar.md", "## 入れ方");
    ASSERT_EQ(rows.size(), 3u) << "one row for each way of inserting";
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 2u) << row[0];
        QRadioButton* mode = nullptr;
        for (int i = 0; i < 3; ++i)
            if (controls.get<QRadioButton>("OptPlus", i).text() == q(row[0]))
                mode = &controls.get<QRadioButton>("OptPlus", i);
        ASSERT_NE(mode, nullptr) << "no option " << row[0];
        press(*mode);
        editor.Txt1().clear();
        press(*christmas);
        EXPECT_EQ(written(), row[1]) << row[0];
    }

    // The time stamp of the editor's topic, on an empty memo: its own line.
    std::istringstream topic(markdownOf("editor.md"));
    std::string line;
    while (std::getline(topic, line) && !line.starts_with("- **ﾀｲﾑｽﾀﾝﾌﾟ**")) {
    }
    const std::vector<std::string> stamp = codeSpans(line);
    ASSERT_FALSE(stamp.empty()) << "no example of the time stamp";
    editor.Txt1().clear();
    press(controls.get<QWidget>("CmdDate"));
    EXPECT_EQ(written(), stamp.front() + "\n");
}

TEST_F(ShippedHelp, EveryLinkAndPictureLeadsToWhatIsThereAndEveryTopicIsListed) {
    std::set<std::string> linked;
    for (const helpviewer::HelpTopic& topic : book->topics()) {
        ASSERT_TRUE(topic.readable) << topic.file.toStdString();
        EXPECT_NE(topic.title, topic.file) << topic.file.toStdString() << " has no heading";
        // Read as the viewer reads it, so a link is what the viewer follows.
        QTextDocument doc;
        doc.setMarkdown(q(fusen_test::readBytes(book->pathOf(topic))));
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                const std::string where = topic.file.toStdString() + ": ";
                if (format.isImageFormat()) {
                    const std::string picture = format.toImageFormat().name().toStdString();
                    EXPECT_TRUE(fs::is_regular_file(book->folder() / picture)) << where << picture;
                } else if (format.isAnchor()) {
                    const QUrl link(format.anchorHref());
                    EXPECT_TRUE(link.scheme().isEmpty() && !link.hasFragment())
                        << where << link.toString().toStdString();
                    const helpviewer::HelpTopic* target = book->topicOfFile(link.path());
                    EXPECT_TRUE(target && target->readable) << where << link.toString().toStdString();
                    linked.insert(link.path().toStdString());
                }
            }
        }
    }
    // Every topic but the contents is reached through a link, and every topic file is in the map.
    for (const helpviewer::HelpTopic& topic : book->topics()) {
        if (topic.context != core::kHelpContents) {
            EXPECT_TRUE(linked.contains(topic.file.toStdString())) << topic.file.toStdString();
        }
    }
    const char* source = std::getenv("FUSEN_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const auto& entry : fs::directory_iterator(fs::path(source) / "help")) {
        if (entry.path().extension() == ".md") {
            EXPECT_NE(book->topicOfFile(q(entry.path().filename().string())), nullptr) << entry.path();
        }
    }
}

TEST_F(ShippedHelp, SearchFindsTopicsByJapaneseWordsOfTheirText) {
    const struct {
        const char* words;
        const char* topic;
    } cases[] = {
        {"空きメモリ", "clock_template.md"}, {"元号の頭文字", "clock_template.md"},
        {"前前回のデータ", "recovery.md"},   {"削除日付", "files.md"},
        {"区切り線", "phrase_file.md"},      {"タイムスタンプ", "editor.md"},  // written ﾀｲﾑｽﾀﾝﾌﾟ there
        {"経過日数", "day_counts.md"},       {"常に手前に表示", "control_bar.md"},
        {"ピンの印", "memo_window.md"},      {"アクセス キー", "keyboard.md"},
        {"--version", "start_and_exit.md"},  {"XDG_CONFIG_HOME", "files.md"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const helpviewer::HelpTopic* t : book->search(q(c.words))) found.push_back(t->file.toStdString());
        EXPECT_NE(std::find(found.begin(), found.end(), c.topic), found.end()) << c.words;
    }
    EXPECT_TRUE(book->search(q("どの説明にもない言葉")).empty());
}

TEST_F(ShippedHelp, ClockExamplesAreWhatTheBarShows) {
    // The moment of the topic's examples: Sunday 8 March 2026, 9:05:07 in the morning.
    fusen_test::FixedProgram p(".", core::DateTime{2026, 3, 8, 9, 5, 7, 1});
    p.system.memory = 1'234'500'000;
    p.system.gdiPercent = 97;
    p.system.userPercent = 99;
    const auto render = [&p](const std::string& clockTemplate) {
        return sjis::toUtf8(core::FormatClock(p.program, sjis::lit(clockTemplate)));
    };
    const auto tokens = codeRows("clock_template.md", "## { } の中に書く記号");
    ASSERT_GE(tokens.size(), 20u);
    for (const auto& row : tokens) {
        ASSERT_EQ(row.size(), 3u) << row[0];
        for (const std::string& token : codeSpans(row[0])) EXPECT_EQ(render("{" + token + "}"), row[2]) << token;
    }
    const auto examples = codeRows("clock_template.md", "## 書式の例");
    ASSERT_GE(examples.size(), 8u);
    for (const auto& row : examples) {
        ASSERT_EQ(row.size(), 2u) << row[0];
        EXPECT_EQ(render(codeSpans(row[0]).at(0)), row[1]);
    }
    // The caution about words inside braces.
    EXPECT_NE(markdownOf("clock_template.md").find("「" + render("{Date: m/d}") + "」"), std::string::npos);
    EXPECT_NE(markdownOf("clock_template.md").find("「" + render("ab{}cd{yyyy}") + "」"), std::string::npos);
}

TEST_F(ShippedHelp, DayCountExamplesAreWhatAMemoShows) {
    fusen_test::FixedProgram p(".", core::DateTime{2026, 12, 20, 10, 0, 0, 1});  // the topic's today
    const auto rows = codeRows("day_counts.md", "## 例");
    ASSERT_GE(rows.size(), 4u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 2u) << row[0];
        EXPECT_EQ(sjis::toUtf8(core::DisplayText(p.program, sjis::lit(codeSpans(row[0]).at(0)))), row[1]);
    }
}

TEST_F(ShippedHelp, EveryCommandLineOptionIsExplained) {
    const std::string topic = markdownOf("start_and_exit.md");
    for (const app::CommandLineOption& o : app::ProgramOptions()) {
        EXPECT_NE(topic.find("`" + std::string(o.name) + "`"), std::string::npos) << o.name;
        if (!o.shortName.empty()) {
            EXPECT_NE(topic.find("`" + std::string(o.shortName) + "`"), std::string::npos);
        }
    }
    EXPECT_NE(topic.find(app::VersionText().substr(0, app::VersionText().size() - 1)), std::string::npos);
}

}  // namespace

// The editor's calendar panel and phrase lists as the user meets them: the grid, the headings, the
// month steps, the three insertion modes, the lists from the phrase file and what choosing an
// entry does to the memo text.
#include <sys/stat.h>

#include <QListWidget>
#include <QRadioButton>

#include "tests/editor/editor_fixture.h"

namespace {

using fusen_test::EditorWindow;

// The cast is unchecked, so pass only controls that really are QLabels. The month headings are
// fetched as forms::AutoLabel instead of going through here.
QString caption(QWidget& w) { return static_cast<QLabel&>(w).text(); }
// WindowText is the palette role a label draws its text with, so this reads the colour of the
// caption and not of the cell's background.
QColor colour(QWidget& w) { return w.palette().color(QPalette::WindowText); }

// Cells are 25 x 20 pixels but stand only 24 x 19 apart, so neighbours share one line of border.
// Changing the cell size means changing the step with it, or the borders double or leave gaps.
TEST_F(EditorWindow, TheGridOverlapsItsBordersByOnePixel) {
    open();
    const QRect first = control("LblDate", 0).geometry();
    EXPECT_EQ(first.size(), QSize(25, 20));
    EXPECT_EQ(control("LblDate", 1).geometry().topLeft(), first.topLeft() + QPoint(24, 0));
    EXPECT_EQ(control("LblDate", 7).geometry().topLeft(), first.topLeft() + QPoint(0, 19));
    // Cell 41 is the last one: 41 = 5 * 7 + 6, so it lies six columns right and five rows down, at
    // an offset of (144, 95).
    EXPECT_EQ(control("LblDate", 41).geometry().topLeft(), first.topLeft() + QPoint(6 * 24, 5 * 19));
    // The weekday headings keep the columns of the grid: 144 = 6 * 24.
    EXPECT_EQ(control("LblYou", 6).geometry().topLeft(), control("LblYou", 0).geometry().topLeft() + QPoint(144, 0));
    const char* names[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(caption(control("LblYou", i)), QString::fromUtf8(names[i]));
    EXPECT_EQ(colour(control("LblYou", 0)), QColor(255, 0, 0));
    EXPECT_EQ(colour(control("LblYou", 6)), QColor(0, 0, 255));
    EXPECT_EQ(control("LblDate", 40).palette().color(QPalette::Window), QColor(255, 255, 224));
}

// Today 1995-05-03, a holiday: green wins; 5/4 is the day between two holidays.
TEST_F(EditorWindow, OpensAtTodaysMonthWithHolidaysAndToday) {
    // May 1995 begins on a Monday, so cell 0 is empty and from cell 1 to cell 31 the index equals
    // the day. The tests below that open at the fixture's day rely on this when they click a cell.
    open();
    EXPECT_EQ(control<forms::AutoLabel>("LblHead", 0).text(), "5");
    EXPECT_EQ(control<forms::AutoLabel>("LblHead", 1).text(), QString::fromUtf8("平成7 / 1995"));
    EXPECT_EQ(caption(control("LblDate", 0)), QString::fromUtf8("･"));
    EXPECT_EQ(caption(control("LblDate", 3)), "3");
    EXPECT_EQ(colour(control("LblDate", 3)), QColor(0, 255, 0));
    EXPECT_EQ(colour(control("LblDate", 4)), QColor(255, 0, 0));
    EXPECT_EQ(control("LblDate", 4).toolTip(), QString::fromUtf8("国民の休日"));
    EXPECT_EQ(colour(control("LblDate", 6)), QColor(0, 0, 255));  // Saturday 5/6
    EXPECT_EQ(colour(control("LblDate", 8)), QColor(0, 0, 0));
    EXPECT_EQ(control("LblDate", 8).toolTip(), "");
    EXPECT_TRUE(control<QRadioButton>("OptPlus", 0).isChecked());
}

TEST_F(EditorWindow, MonthStepsCrossTheYearAndGiveTheFocusBack) {
    // The clock has to be set before open(), because the calendar starts at the clock's month.
    // From January a single step back already crosses into the year before.
    fixed.clock.set(2019, 1, 10);
    open();
    click(control("CmdMonth", 0));
    EXPECT_EQ(control<forms::AutoLabel>("LblHead", 0).text(), "12");
    EXPECT_EQ(control<forms::AutoLabel>("LblHead", 1).text(), QString::fromUtf8("平成30 / 2018"));
    EXPECT_TRUE(textHasFocus());
    // December 2018 plus five steps is May 2019. The year heading takes the era of 1 January, so
    // it still reads 平成31 although the new era starts that May.
    for (int i = 0; i < 5; ++i) click(control("CmdMonth", 1));
    EXPECT_EQ(dialog->shownMonth().shown, (editor::YearMonth{2019, 5}));
    EXPECT_EQ(control<forms::AutoLabel>("LblHead", 1).text(), QString::fromUtf8("平成31 / 2019"));
    EXPECT_EQ(colour(control("LblDate", 3)), QColor(255, 0, 0));  // 5/1 2019, the new emperor's day
    EXPECT_EQ(control("LblDate", 3).toolTip(), QString::fromUtf8("天皇の即位の日"));
    // The headings stay centred over the grid.
    auto& head = control("LblHead", 1);
    // Heading and cells are compared in the coordinates of Frame5, since geometry() is relative to
    // each widget's own parent and need not share an origin.
    auto inFrame = [&](QWidget& w) { return QRect(w.mapTo(&control("Frame5"), QPoint()), w.size()); };
    // The middle of the grid lies halfway between the left edge of the first column and the right
    // edge of the seventh; the check below allows two pixels for rounding.
    const int grid = (inFrame(control("LblDate", 0)).left() + inFrame(control("LblDate", 6)).right()) / 2;
    EXPECT_NEAR(inFrame(head).center().x(), grid, 2);
}

TEST_F(EditorWindow, ADayClickInsertsTheDateThePlaceholderOrBoth) {
    open();
    txt().setPlainText("x");
    // setPlainText leaves the cursor at the start, so without this move the date would land before
    // the "x".
    txt().moveCursor(QTextCursor::End);
    click(control("LblDate", 10));  // 5/10, date only
    EXPECT_EQ(text(), "x平成7年5月10日(水)");
    EXPECT_TRUE(textHasFocus());

    click(control("OptPlus", 1));
    EXPECT_EQ(dialog->insertion(), editor::DateInsertion::DaysOnly);
    EXPECT_TRUE(textHasFocus());
    // With everything selected the insertion replaces the old text instead of adding to it.
    txt().selectAll();
    click(control("LblDate", 10));
    EXPECT_EQ(text(), "{1995/5/10}");

    click(control("OptPlus", 2));
    // The cursor stands behind the placeholder just inserted, so the new text follows it directly,
    // with no blank added between two clicks.
    click(control("LblDate", 31));  // 5/31
    EXPECT_EQ(text(), "{1995/5/10}平成7年5月31日(水) {1995/5/31}");

    click(control("LblDate", 0));  // no day
    click(control("LblDate", 41));
    EXPECT_EQ(text(), "{1995/5/10}平成7年5月31日(水) {1995/5/31}");
}

TEST_F(EditorWindow, ADayInsertedOverTheLimitIsCut) {
    open();
    // The placeholder {1995/5/10} has 11 characters, and 195 + 11 = 206. Only five still fit,
    // which leaves "{1995" and a total of 200, with one message to the user.
    QTest::keyClicks(&txt(), QString(195, u'a'));
    click(control("OptPlus", 1));
    click(control("LblDate", 10));
    EXPECT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(text(), std::string(195, 'a') + "{1995");
}

// ---- Phrase lists ----

TEST_F(EditorWindow, ThePhraseFileFillsBothLists) {
    // The file must be there before open(), which fills the lists. The separator line keeps a row
    // of its own with an empty text, so LIST0 has three rows and BS is row 2.
    phraseFile("[LIST0]\r\n至急\r\n---\r\nBS\r\n[LIST1]\r\n会議\r\n");
    editor::FrmMod& d = open();
    ASSERT_EQ(d.LstSien(0).count(), 3);
    EXPECT_EQ(d.LstSien(0).item(0)->text(), QString::fromUtf8("至急"));
    EXPECT_EQ(d.LstSien(0).item(1)->text(), "");
    EXPECT_EQ(d.LstSien(0).item(2)->text(), "BS");
    ASSERT_EQ(d.LstSien(1).count(), 1);
    EXPECT_EQ(d.LstSien(1).item(0)->text(), QString::fromUtf8("会議"));
    EXPECT_TRUE(fixed.messages.shown().empty());
}

TEST_F(EditorWindow, AnUnreadablePhraseFileIsReportedAndTheEditorStillOpens) {
    // A folder in the file's place makes reading fail with EISDIR, whose number the message has to
    // carry.
    std::filesystem::create_directory(dir / "FUSENBAN.TXT");
    editor::FrmMod& d = open();
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_TRUE(messageTexts()[0].starts_with("I/O Error (" + std::to_string(EISDIR) + ") FUSENBAN.TXT\r\n"))
        << messageTexts()[0];
    EXPECT_EQ(fixed.messages.shown()[0].icon, core::MsgIcon::Stop);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.LstSien(0).count(), 0);
}

// Opening the editor neither freezes on a FIFO nor runs out of memory on a device; the user
// learns why the lists are empty, and the editor opens.
TEST_F(EditorWindow, APhraseFileThatIsNoRegularFileIsExplainedAndTheEditorStillOpens) {
    // Nobody writes to this FIFO, so a plain blocking open for reading would wait forever and the
    // test would hang in open().
    ASSERT_EQ(::mkfifo((dir / "FUSENBAN.TXT").c_str(), 0600), 0);
    editor::FrmMod& d = open();
    ASSERT_EQ(fixed.messages.shown().size(), 1u);
    const std::string shown = fixed.messages.shown()[0].textUtf8();
    EXPECT_TRUE(shown.starts_with("FUSENBAN.TXT は通常のファイルではない")) << shown;
    EXPECT_NE(shown.find("定型文の一覧は空のままです"), std::string::npos) << shown;
    EXPECT_EQ(fixed.messages.shown()[0].icon, core::MsgIcon::Exclamation);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.LstSien(0).count(), 0);
}

QRect rowRect(QListWidget& list, int row) { return list.visualItemRect(list.item(row)); }

void clickRow(QListWidget& list, int row) {
    // visualItemRect gives viewport coordinates, and an item view takes its mouse events on the
    // viewport, so the click goes there and not to the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rowRect(list, row).center());
}

void doubleClickRow(QListWidget& list, int row) {
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rowRect(list, row).center());
}

TEST_F(EditorWindow, EveryClickOnAPhraseInsertsItADoubleClickOnce) {
    phraseFile("[LIST1]\r\n会議\r\n電話\r\n");
    editor::FrmMod& d = open();
    QTest::keyClicks(&txt(), "ab");
    // The cursor now stands between "a" and "b", which shows that a phrase goes in at the cursor
    // and not at the end.
    txt().moveCursor(QTextCursor::Left);
    clickRow(d.LstSien(1), 0);
    EXPECT_EQ(text(), "a会議b");
    EXPECT_TRUE(textHasFocus());
    // The current row does not change here, so insertion tied only to a change of row would miss
    // this click.
    clickRow(d.LstSien(1), 0);  // already the current entry: inserted again
    EXPECT_EQ(text(), "a会議会議b");
    // A double click: its first click inserts, its second press adds nothing.
    clickRow(d.LstSien(1), 1);
    doubleClickRow(d.LstSien(1), 1);
    EXPECT_EQ(text(), "a会議会議電話b");
}

// A row shows only the start of a long entry; choosing it inserts the whole entry.
TEST_F(EditorWindow, ALongEntryShowsItsStartAndIsInsertedWhole) {
    std::string entry;
    for (int i = 0; i < 8; ++i) entry += "一二三四五";  // 40 full-width characters, 80 bytes
    phraseFile("[LIST1]\r\n" + entry + "\r\n");
    editor::FrmMod& d = open();
    // The row holds the first 32 of the 40 characters and an ellipsis; the text inserted must
    // therefore come from the entry and not from the row.
    const QString start = QString::fromUtf8(entry).left(32);
    EXPECT_EQ(d.LstSien(1).item(0)->text(), start + QString::fromUtf8("…"));
    clickRow(d.LstSien(1), 0);
    EXPECT_EQ(text(), entry);
}

TEST_F(EditorWindow, SpecialEntriesBlankLineBreakAndSeparator) {
    phraseFile("[LIST0]\r\nSPC\r\n改行\r\n---\r\n");
    editor::FrmMod& d = open();
    txt().setPlainText("abcd");
    QTextCursor c = txt().textCursor();
    // textCursor() returns a copy, so a new position has no effect until setTextCursor hands it
    // back.
    c.setPosition(1);
    txt().setTextCursor(c);
    clickRow(d.LstSien(0), 0);
    EXPECT_EQ(text(), "a bcd");
    clickRow(d.LstSien(0), 1);
    EXPECT_EQ(text(), "a \nbcd");
    // The text box holds a line break as a single LF, while the stored text has CR LF.
    EXPECT_EQ(*d.storedText(), "a \r\nbcd");
    c = txt().textCursor();
    // The line break counts as one position: in "a \nbcd" the "b" starts at 3 and the "d" at 5.
    // The first call sets the anchor, the second extends the selection from it.
    c.setPosition(3);
    c.setPosition(5, QTextCursor::KeepAnchor);  // "bc"
    txt().setTextCursor(c);
    clickRow(d.LstSien(0), 2);  // the separator deletes the selection
    EXPECT_EQ(text(), "a \nd");
}

// BS and DEL are key presses that the text box handles itself once the click is over.
TEST_F(EditorWindow, BackspaceAndDeleteArePressedInTheTextBox) {
    phraseFile("[LIST0]\r\nBS\r\nDEL\r\n");
    editor::FrmMod& d = open();
    txt().setPlainText(QString::fromUtf8("あいう"));
    QTextCursor c = txt().textCursor();
    c.setPosition(0);
    txt().setTextCursor(c);
    clickRow(d.LstSien(0), 0);  // at the start: nothing to take back
    // The key press is only queued by the click. Without running the events here, the unchanged
    // text would prove nothing about BS at the start.
    QApplication::processEvents();
    EXPECT_EQ(text(), "あいう");
    clickRow(d.LstSien(0), 1);
    EXPECT_EQ(text(), "あいう") << "the key press waits until the click is over";
    QApplication::processEvents();
    EXPECT_EQ(text(), "いう");
    txt().moveCursor(QTextCursor::End);
    clickRow(d.LstSien(0), 0);
    QApplication::processEvents();
    // Backspace takes one whole character from "いう", not one byte of its double-byte form.
    EXPECT_EQ(text(), "い");
    clickRow(d.LstSien(0), 0);  // already the current entry: pressed again
    QApplication::processEvents();
    EXPECT_EQ(text(), "");
    // Once the last character is gone the memo is empty, and an empty memo cannot be confirmed
    // with OK.
    EXPECT_FALSE(d.CmdOK().isEnabled());
    EXPECT_TRUE(textHasFocus());
}

}  // namespace

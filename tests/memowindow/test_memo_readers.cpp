// A memo as a screen reader reads it: the window is a text of its own (the shown text, day counts
// expanded, lines as lines), read by characters, words and lines; a change of the text replaces
// the reader's copy; the memo reached from the keyboard is the focused element a reader hears.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <vector>

#include "forms/controls/auto_label.h"
#include "forms/host_window.h"
#include "tests/memowindow/memo_fixture.h"

namespace {

using memotest::MemoFixture;
using memowindow::FrmMemo;

// What a reader is told while a Listening lives (one at a time: Qt has one update handler). Qt
// tells nothing while no reader asked for it; a Listening is one.
struct Heard {
    // The handler files one of these for every event it is given, so a test can count events by
    // object and kind after the fact.
    QAccessible::Event type;
    // Only compared with a window's address in of(), never dereferenced.
    QObject* object;
    QString removed, inserted;  // a text update's
};
// An update handler is a bare function pointer without user data, so the list reaches hear()
// through this pointer. It is null while no Listening lives, and hear() then drops the event.
std::vector<Heard>* heardNow = nullptr;

// Copies out what the tests compare, because the event belongs to its sender and is not kept
// beyond the call.
void hear(QAccessibleEvent* event) {
    if (!heardNow) return;
    Heard h{event->type(), event->object(), {}, {}};
    if (event->type() == QAccessible::TextUpdated) {
        // The downcast rests on the type check above: Qt sends TextUpdated with this event class,
        // and other kinds have no removed or inserted text to ask for.
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        h.removed = update->textRemoved();
        h.inserted = update->textInserted();
    }
    heardNow->push_back(h);
}

// Turns accessibility on for its lifetime and collects the events in order of arrival. Create it
// after the windows under test are set up, or the events of their creation are counted too.
class Listening {
public:
    Listening() {
        // The list is in place before the handler, and the handler before activation, so nothing
        // sent on activation is lost. The destructor undoes the three steps in the opposite order.
        heardNow = &heard;
        previous_ = QAccessible::installUpdateHandler(hear);
        platform()->setActive(true);
    }
    ~Listening() {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        heardNow = nullptr;
    }
    // A copy would restore the handler a second time and clear heardNow while the first object
    // still listens.
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    // Filters by identity of the object and by kind, keeping the order of arrival; an empty result
    // means the reader was told nothing of that kind.
    std::vector<Heard> of(QObject* object, QAccessible::Event type) const {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.object == object && h.type == type) out.push_back(h);
        return out;
    }
    // Public so that a test can clear it between two steps and count only the events of the
    // second.
    std::vector<Heard> heard;

private:
    // The activation switch is reached through Qt's private platform integration, which is why the
    // private headers are included.
    static QPlatformAccessibility* platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }
    QAccessible::UpdateHandler previous_ = nullptr;
};

class MemoReaderTest : public MemoFixture {
protected:
    // A larger slot number gives a lower window (slot 0 at 1500 twips, slot 1 at 3000), so here
    // the reading order is the slot order. Calling it again for the same slot replaces the text
    // and refreshes that slot alone.
    FrmMemo& memoWindow(int i, const std::string& utf8Text) {
        useMemo(i, 1500, 1500 + 1500 * i, utf8Text);
        memos->RefreshMemos(i, i);
        return *memos->window(i);
    }
    // Null both when the widget has no accessible interface and when that interface is not a text,
    // so callers assert on it before use.
    static QAccessibleTextInterface* textOf(QWidget& w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
        return a ? a->textInterface() : nullptr;
    }
    // The lines a reader walks: from the start, each line's text and where the next begins.
    static std::vector<QString> lines(QAccessibleTextInterface& t) {
        std::vector<QString> out;
        int start = 0, end = 0;
        // Each line is asked for at the end of the one before. For "買い物\n牛乳" the offsets run 0 to
        // 4, then 4 to 6, and 6 is the character count, so the walk stops. The limit of 10 lines
        // bounds the walk if the answers never reach the end.
        for (int at = 0; at < t.characterCount() && out.size() < 10; at = end) {
            out.push_back(t.textAtOffset(at, QAccessible::LineBoundary, &start, &end));
            // A line that starts elsewhere than asked, or does not advance, ends the walk. It has
            // already been added to the result, so the comparison shows it.
            if (start != at || end <= at) break;
        }
        return out;
    }
};

// 3 May 1995 is the fixture's day.
TEST_F(MemoReaderTest, TheWindowReadsAsTheShownTextLineByLine) {
    // The stored text has CR LF between lines, the shown one a single LF. {1995/5/10} seen on 3
    // May becomes あと7日 (10 - 3). Blank lines at the end are dropped, while one in the middle stays
    // as a line of its own holding just its break.
    const struct {
        const char* stored;
        const char* name;
        const char* text;
        std::vector<const char*> lines;
    } cases[] = {
        {"買い物\r\n牛乳", "買い物", "買い物\n牛乳", {"買い物\n", "牛乳"}},
        {"締切{1995/5/10}\r\n資料\r\n\r\n会議",
         "締切あと7日",
         "締切あと7日\n資料\n\n会議",
         {"締切あと7日\n", "資料\n", "\n", "会議"}},
        {"C:¥memo\r\n\r\n  ", "C:¥memo", "C:¥memo", {"C:¥memo"}},
        {"一行だけ", "一行だけ", "一行だけ", {"一行だけ"}},
    };
    // Every row uses slot 0, so from the second row on the reader's answers must follow a replaced
    // text.
    for (const auto& c : cases) {
        FrmMemo& w = memoWindow(0, c.stored);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
        ASSERT_TRUE(a);
        QAccessibleTextInterface* t = a->textInterface();
        ASSERT_TRUE(t) << c.stored;
        EXPECT_EQ(a->role(), QAccessible::Window);
        // The name is the first shown line alone, with the day count expanded; the description is
        // the whole text.
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.stored;
        EXPECT_EQ(a->text(QAccessible::Description), QString::fromUtf8(c.text)) << c.stored;
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(t->characterCount(), text.size()) << c.stored;
        EXPECT_EQ(t->text(0, t->characterCount()), text) << c.stored;
        EXPECT_EQ(t->text(0, -1), text) << "-1 is the end";
        std::vector<QString> want;
        for (const char* l : c.lines) want.push_back(QString::fromUtf8(l));
        EXPECT_EQ(lines(*t), want) << c.stored;
        // Read only: the caret at the start, nothing selected.
        EXPECT_EQ(t->cursorPosition(), 0);
        EXPECT_EQ(t->selectionCount(), 0);
    }
}

// The placeholder appears in the name only. The text itself stays at zero characters, so a reader
// does not take the placeholder for something written in the memo.
TEST_F(MemoReaderTest, AnEmptyMemoIsAnEmptyTextNamedSo) {
    FrmMemo& w = memoWindow(0, "");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_TRUE(t);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8("空のメモ"));
    EXPECT_EQ(t->characterCount(), 0);
    // -5 is no valid answer, so a call that leaves its outputs unset fails the checks below.
    int start = -5, end = -5;
    // An empty text still has one empty line, from 0 to 0. That differs from the line after it,
    // which does not exist and is reported as -1.
    EXPECT_EQ(t->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(t->textAfterOffset(0, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(start, -1);
}

// Asks for the unit at, before and after an offset. A line includes its break, so the end of one
// line is the start of the next, and a unit that does not exist gives an empty string with -1 for
// both ends.
TEST_F(MemoReaderTest, LinesWordsAndCharactersAroundAnOffset) {
    FrmMemo& w = memoWindow(0, "buy milk\r\n牛乳\r\nパン");
    QAccessibleTextInterface* t = textOf(w);
    ASSERT_TRUE(t);
    const QString all = QString::fromUtf8("buy milk\n牛乳\nパン");
    // "buy milk" takes offsets 0 to 7 and its break 8, so the second line starts at 9. Two
    // characters and a break later the third starts at 12, and the text ends at 14. Offsets count
    // UTF-16 units, one for each character here.
    const int second = static_cast<int>(all.indexOf(QString::fromUtf8("牛"))), third = second + 3;
    const struct {
        const char* what;
        int offset;
        QAccessible::TextBoundaryType type;
        // A pointer to the member function lets one table drive the questions at, before and after
        // an offset.
        QString (QAccessibleTextInterface::*ask)(int, QAccessible::TextBoundaryType, int*, int*) const;
        const char* text;
        int start, end;
    } cases[] = {
        {"the line at the first line's break", 8, QAccessible::LineBoundary, &QAccessibleTextInterface::textAtOffset,
         "buy milk\n", 0, 9},
        {"the line at a middle character", second + 1, QAccessible::LineBoundary,
         &QAccessibleTextInterface::textAtOffset, "牛乳\n", second, third},
        {"the line before the second", second + 1, QAccessible::LineBoundary,
         &QAccessibleTextInterface::textBeforeOffset, "buy milk\n", 0, 9},
        {"the line after the second", second, QAccessible::LineBoundary, &QAccessibleTextInterface::textAfterOffset,
         "パン", third, third + 2},
        {"the end of the text is on the last line", static_cast<int>(all.size()), QAccessible::LineBoundary,
         &QAccessibleTextInterface::textAtOffset, "パン", third, third + 2},
        {"no line before the first", 3, QAccessible::LineBoundary, &QAccessibleTextInterface::textBeforeOffset, "", -1,
         -1},
        {"no line after the last", third, QAccessible::LineBoundary, &QAccessibleTextInterface::textAfterOffset, "", -1,
         -1},
        {"a paragraph is a line", second, QAccessible::ParagraphBoundary, &QAccessibleTextInterface::textAtOffset,
         "牛乳\n", second, third},
        {"a word", 5, QAccessible::WordBoundary, &QAccessibleTextInterface::textAtOffset, "milk", 4, 8},
        {"a full-width character", second + 1, QAccessible::CharBoundary, &QAccessibleTextInterface::textAtOffset, "乳",
         second + 1, second + 2},
    };
    for (const auto& c : cases) {
        int start = -5, end = -5;
        EXPECT_EQ((t->*c.ask)(c.offset, c.type, &start, &end), QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(start, c.start) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
    // Unlike the boundary questions, a plain range excludes its end: 4 to 8 is "milk" without the
    // break at 8.
    EXPECT_EQ(t->text(4, 8), QStringLiteral("milk"));
    EXPECT_EQ(t->text(-3, 3), QStringLiteral("buy")) << "a start before the text is its start";
    EXPECT_EQ(t->text(third, 999), QString::fromUtf8("パン")) << "an end past the text is its end";
}

// Checks that offset to rectangle and point to offset are inverses, using the centre of each
// character. Offsets are a 0, b 1, blank 2, 買 3, い 4, break 5, x 6 and y 7.
TEST_F(MemoReaderTest, EachCharacterIsFoundAtItsOwnPlaceOnTheScreen) {
    FrmMemo& w = memoWindow(0, "ab 買い\r\nxy");
    QAccessibleTextInterface* t = textOf(w);
    ASSERT_TRUE(t);
    // Character rectangles and points are in screen coordinates, so the window and its label are
    // mapped to the screen before comparing.
    const QRect window(w.mapToGlobal(QPoint(0, 0)), w.size());
    const QRect label(w.Lbl1().mapToGlobal(QPoint(0, 0)), w.Lbl1().size());
    QRect previous;
    for (int i = 0; i < t->characterCount(); ++i) {
        const QRect r = t->characterRect(i);
        // The break is skipped before the round trip, since a rectangle without width has no point
        // of its own, and `previous` keeps the character before it.
        if (t->text(i, i + 1) == QStringLiteral("\n")) {
            EXPECT_EQ(r.width(), 0) << "a line break takes no room";
            continue;
        }
        ASSERT_FALSE(r.isEmpty()) << i;
        // One pixel of slack on each side allows for rounding at the label's edges.
        EXPECT_TRUE(label.adjusted(-1, -1, 1, 1).contains(r)) << i << ": outside the label";
        EXPECT_EQ(t->offsetAtPoint(r.center()), i) << i;
        // Offset 6 is the x that opens the second line, so it lies to the left of い and is left
        // out of the left to right check.
        if (i > 0 && i != 6) {
            EXPECT_GE(r.left(), previous.right()) << i << ": left of the one before";
        }
        previous = r;
    }
    EXPECT_GT(t->characterRect(6).top(), t->characterRect(0).bottom()) << "the second line below the first";
    // The offset just past the last character is valid as a position but has no character, hence
    // the null rectangle.
    EXPECT_EQ(t->characterRect(t->characterCount()), QRect());
    EXPECT_EQ(t->offsetAtPoint(window.bottomRight() + QPoint(5, 5)), -1) << "outside the window";
    // Right of a line's end: the end of that line.
    EXPECT_EQ(t->offsetAtPoint(QPoint(label.right() - 1, t->characterRect(6).center().y())), 8);
}

// Guards against the text interface being handed to every host window: the plain bar must answer
// without one while a memo, present at the same time, still has it.
TEST_F(MemoReaderTest, OnlyAWindowThatIsAText) {
    forms::HostWindow bar(*program.services.screen, forms::WindowRole::Main);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::Window);
    EXPECT_EQ(a->textInterface(), nullptr) << "the bar and the dialogs are no texts";
    FrmMemo& w = memoWindow(0, "x");
    EXPECT_NE(textOf(w), nullptr);
}

TEST_F(MemoReaderTest, AnEditAndTheNextDayReplaceTheReadersCopy) {
    FrmMemo& w = memoWindow(0, "牛乳\r\n{1995/5/4}");
    // Starts after the window exists, so the list holds only what the edit causes.
    Listening readers;
    // Edited: the old text goes, the new comes, and the window is renamed by its new first line.
    program.memo(0).setText(sjis::lit("パン\r\n{1995/5/4}"));
    memos->RefreshMemos(0, 0);
    auto updates = readers.of(&w, QAccessible::TextUpdated);
    // One update carries the whole old and the whole new text, not a difference of the two; the
    // day count is in both although it did not change.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].removed, QString::fromUtf8("牛乳\nあと1日"));
    EXPECT_EQ(updates[0].inserted, QString::fromUtf8("パン\nあと1日"));
    EXPECT_EQ(readers.of(&w, QAccessible::NameChanged).size(), 1u);
    EXPECT_EQ(textOf(w)->text(0, -1), QString::fromUtf8("パン\nあと1日"));

    // Midnight: the day count moves on.
    readers.heard.clear();
    // Setting the clock alone changes no window. The refresh works the day count out again, and on
    // 4 May nothing is left of the one day, so あと1日 becomes 当日.
    clock.set(1995, 5, 4);
    memos->RefreshMemos(0, 0);
    updates = readers.of(&w, QAccessible::TextUpdated);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].inserted, QString::fromUtf8("パン\n当日"));
    EXPECT_TRUE(readers.of(&w, QAccessible::NameChanged).empty()) << "the first line stayed";

    // A refresh that changes nothing tells nothing.
    readers.heard.clear();
    memos->RefreshMemos(0, 0);
    EXPECT_TRUE(readers.of(&w, QAccessible::TextUpdated).empty());
}

TEST_F(MemoReaderTest, TheMemoReachedFromTheKeyboardIsTheFocusedElement) {
    FrmMemo& upper = memoWindow(0, "上のメモ");
    FrmMemo& lower = memoWindow(1, "下のメモ");
    FrmMemo& clicked = memoWindow(2, "押すメモ");
    FrmMemo& activated = memoWindow(3, "選ぶメモ");
    // Letting pending activations finish before the Listening starts keeps their focus events out
    // of the counts below.
    QTest::qWait(20);  // the offscreen windows are active in turn as they are shown
    Listening readers;
    ASSERT_TRUE(memos->focusNextMemo(-1, true));
    QTest::qWait(20);
    // The focus widget of the application is that of its active window, so the activation has to
    // be in place first.
    ASSERT_EQ(QApplication::activeWindow(), &upper);
    EXPECT_EQ(QApplication::focusWidget(), &upper);
    EXPECT_EQ(readers.of(&upper, QAccessible::Focus).size(), 1u) << "heard once, neither never nor twice";
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&upper);
    EXPECT_TRUE(a->state().focused);
    EXPECT_TRUE(a->state().focusable);

    ASSERT_TRUE(memos->focusNextMemo(0, true));
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), &lower);
    EXPECT_EQ(readers.of(&lower, QAccessible::Focus).size(), 1u);
    // `a` still belongs to the upper memo; its state is asked anew and must have lost the focus to
    // the lower one.
    EXPECT_FALSE(a->state().focused);

    // A click on a memo's text gives its window the focus, which it has once it is active.
    const QPoint at(2, 2);
    // Sent straight to the label, the press does not pass through a window manager that would
    // activate the window. The check below therefore asks the window for its own focus widget and
    // not the application.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(clicked.Lbl1().mapToGlobal(at)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&clicked.Lbl1(), &down);
    // On a release the button that changed is the left one, but the set of buttons still held is
    // empty.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(clicked.Lbl1().mapToGlobal(at)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&clicked.Lbl1(), &up);
    EXPECT_EQ(clicked.focusWidget(), &clicked);

    // Activated by the window manager (never reached from the keyboard): the same.
    activated.activateWindow();
    QTest::qWait(20);
    ASSERT_EQ(QApplication::activeWindow(), &activated);
    EXPECT_EQ(QApplication::focusWidget(), &activated);
    EXPECT_EQ(readers.of(&activated, QAccessible::Focus).size(), 1u);
}

}  // namespace

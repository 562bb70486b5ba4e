// The guard of a text box: characters Shift-JIS cannot hold are refused whichever way they come
// in, look-alikes become what is stored, and the input method's preedit is left alone, also by the
// byte-limit rule of a dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <string>

#include "forms/text/dialog_routines.h"
#include "forms/text/sjis_guard.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"

namespace {

using sjis::Reading;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

class Guard : public ::testing::Test, protected fusen_test::FixedProgram {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    // The guard says what it refused once the change is over.
    std::vector<std::string> said() {
        QCoreApplication::sendPostedEvents();
        std::vector<std::string> texts;
        for (const auto& m : messages.shown()) texts.push_back(m.textUtf8());
        messages.clear();
        return texts;
    }
};

void type(QWidget* box, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
}

void paste(QPlainTextEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->paste();
}

void paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->paste();
}

void commit(QWidget* box, const QString& text, const QString& preedit = {}) {
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty()) attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1);
    QInputMethodEvent e(preedit, attributes);
    e.setCommitString(text);
    QCoreApplication::sendEvent(box, &e);
}

void preeditOnly(QWidget* box, const QString& preedit) { commit(box, {}, preedit); }

QString preeditOf(const QPlainTextEdit& box) { return box.textCursor().block().layout()->preeditAreaText(); }

struct WayIn {
    const char* name;
    std::function<void(QPlainTextEdit*, const QString&)> plain;
    std::function<void(QLineEdit*, const QString&)> line;
};

const WayIn kWaysIn[] = {
    {"typed", [](QPlainTextEdit* b, const QString& t) { type(b, t); },
     [](QLineEdit* b, const QString& t) { type(b, t); }},
    {"pasted", [](QPlainTextEdit* b, const QString& t) { paste(b, t); },
     [](QLineEdit* b, const QString& t) { paste(b, t); }},
    {"committed", [](QPlainTextEdit* b, const QString& t) { commit(b, t); },
     [](QLineEdit* b, const QString& t) { commit(b, t); }},
    {"inserted by the program", [](QPlainTextEdit* b, const QString& t) { b->insertPlainText(t); },
     [](QLineEdit* b, const QString& t) { b->insert(t); }},
};

struct Refusal {
    const char* in;
    Reading reading;
    const char* kept;     // what the box holds between "前" and "後"
    const char* message;  // "" when nothing is refused
};

const Refusal kRefusals[] = {
    {"a😀b", Reading::Memo, "ab", "「😀」(U+1F600) はShift-JISにない文字のため入力できません"},
    {"한국", Reading::Plain, "", "「한」(U+D55C)、「국」(U+AD6D) はShift-JISにない文字のため入力できません"},
    // A flag of tag characters: the flag and each tag are named, the tags by their code only.
    {"x🏴\U000E0067\U000E0062\U000E007F", Reading::Memo, "x",
     "「🏴」(U+1F3F4)、「\U000E0067」(U+E0067)、「\U000E0062」(U+E0062)、「\U000E007F」(U+E007F) "
     "はShift-JISにない文字のため入力できません"},
    {"😀😁😂😃😄😅😀", Reading::Memo, "",
     "「😀」(U+1F600)、「😁」(U+1F601)、「😂」(U+1F602)、「😃」(U+1F603)、「😄」(U+1F604) ほか "
     "はShift-JISにない文字のため入力できません"},
    // Look-alikes become what Shift-JIS stores for them, without a word.
    {"〜−—‖¢£¬‾", Reading::Memo, "～－―∥￠￡￢~", ""},
    {"¥100\\", Reading::Memo, "¥100¥", ""},
    {"¥100\\", Reading::Plain, "\\100\\", ""},
    {"髙﨑～ｱ", Reading::Memo, "髙﨑～ｱ", ""},
};

TEST_F(Guard, RefusesWhatShiftJisCannotHoldAndKeepsTheRest) {
    for (const WayIn& way : kWaysIn) {
        for (const Refusal& r : kRefusals) {
            // Typing brings one character a key.
            const bool oneAtATime = std::string(way.name) == "typed";
            QPlainTextEdit plain;
            forms::SjisGuard::attach(&plain, program, r.reading);
            plain.setPlainText(q("前後"));
            QTextCursor c = plain.textCursor();
            c.setPosition(1);
            plain.setTextCursor(c);
            QLineEdit line;
            forms::SjisGuard::attach(&line, program, r.reading);
            line.setText(q("前後"));
            line.setCursorPosition(1);
            if (oneAtATime) {
                for (char32_t ch : q(r.in).toUcs4()) {
                    way.plain(&plain, QString::fromUcs4(&ch, 1));
                    way.line(&line, QString::fromUcs4(&ch, 1));
                }
            } else {
                way.plain(&plain, q(r.in));
                way.line(&line, q(r.in));
            }
            const QString expected = q("前") + q(r.kept) + q("後");
            EXPECT_EQ(plain.toPlainText(), expected) << way.name << " " << r.in;
            EXPECT_EQ(line.text(), expected) << way.name << " " << r.in;
            // The caret stays after what was brought in.
            EXPECT_EQ(plain.textCursor().position(), 1 + q(r.kept).size()) << way.name << " " << r.in;
            EXPECT_EQ(line.cursorPosition(), 1 + q(r.kept).size()) << way.name << " " << r.in;
            const auto messagesSaid = said();
            if (*r.message == '\0') {
                EXPECT_TRUE(messagesSaid.empty()) << way.name << " " << r.in;
            } else if (!oneAtATime) {
                // One message a box.
                EXPECT_EQ(messagesSaid, (std::vector<std::string>{r.message, r.message})) << way.name;
            } else {
                ASSERT_FALSE(messagesSaid.empty()) << way.name << " " << r.in;
            }
        }
    }
}

TEST_F(Guard, RefusedMessageIsAnExclamationWithTheProgramTitle) {
    QPlainTextEdit box;
    forms::SjisGuard::attach(&box, program, Reading::Memo);
    box.insertPlainText(q("😀"));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].captionUtf8(), "ﾌｾﾝﾊﾞﾝ");
    EXPECT_EQ(messages.shown()[0].icon, core::MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown()[0].buttons, core::MsgButtons::Ok);
}

TEST_F(Guard, UndoTakesBackThePasteTogetherWithItsMending) {
    QPlainTextEdit box;
    forms::SjisGuard::attach(&box, program, Reading::Memo);
    box.setPlainText(q("メモ"));
    box.moveCursor(QTextCursor::End);
    paste(&box, q("x😀y"));
    ASSERT_EQ(box.toPlainText(), q("メモxy"));
    box.undo();
    EXPECT_EQ(box.toPlainText(), q("メモ"));
    said();
}

TEST_F(Guard, LoadedTextKeepsTheMarksOfDamagedBytesUntilTheUserChangesThem) {
    QPlainTextEdit box;
    auto* guard = forms::SjisGuard::attach(&box, program, Reading::Memo);
    guard->load(q("a\uFFFDb"));
    box.moveCursor(QTextCursor::End);
    type(&box, "c");
    EXPECT_EQ(box.toPlainText(), q("a\uFFFDbc"));
    EXPECT_TRUE(said().empty());
    // The same mark brought in anew stands for no bytes at all.
    paste(&box, q("\uFFFD"));
    EXPECT_EQ(box.toPlainText(), q("a\uFFFDbc"));
    EXPECT_EQ(said().size(), 1u);
}

TEST_F(Guard, APreeditIsNoTextYet) {
    QPlainTextEdit box;
    forms::SjisGuard::attach(&box, program, Reading::Memo);
    box.setPlainText(q("前"));
    box.moveCursor(QTextCursor::End);
    preeditOnly(&box, q("〜😀"));
    EXPECT_EQ(box.toPlainText(), q("前"));
    EXPECT_EQ(preeditOf(box), q("〜😀"));
    EXPECT_TRUE(said().empty());
    commit(&box, q("〜😀"));
    EXPECT_EQ(box.toPlainText(), q("前～"));
    EXPECT_EQ(preeditOf(box), QString());
    EXPECT_EQ(said().size(), 1u);
}

// A text box with the editor's rule: after every change, more than 200 bytes bring the message
// and the cut.
class LimitedBox : public Guard {
protected:
    LimitedBox() {
        forms::SjisGuard::attach(&box, program, Reading::Memo);
        QObject::connect(&box, &QPlainTextEdit::textChanged, [this] {
            if (forms::SjisLength(box.toPlainText()) > 200) forms::ReportTooLong(&box, 200, program);
        });
    }
    void fill(const QString& text) {
        box.setPlainText(text);
        box.moveCursor(QTextCursor::End);
    }
    int tooLongMessages() {
        int n = 0;
        for (const auto& m : said()) n += m == "これ以上入力できません (半角200文字まで)";
        return n;
    }
    QPlainTextEdit box;
};

TEST_F(LimitedBox, CommitsCountTheirBytesAndTheCutDropsWholeCharacters) {
    struct Case {
        int before;  // half-width characters already in the box
        const char* committed;
        int messages;
        QString after;
    };
    const Case cases[] = {
        {199, "あ", 1, QString(199, 'x')},  // crosses the limit in the middle of a double-byte character
        {198, "あ", 0, QString(198, 'x') + q("あ")},
        {198, "あい", 1, QString(198, 'x') + q("あ")},
        {199, "a", 0, QString(200, 'x').left(199) + "a"},
        {200, "ｱ", 1, QString(200, 'x')},
        {0, "", 0, QString()},
    };
    for (const auto& c : cases) {
        fill(QString(c.before, 'x'));
        said();
        commit(&box, q(c.committed));
        EXPECT_EQ(box.toPlainText(), c.after) << c.before << " " << c.committed;
        EXPECT_EQ(tooLongMessages(), c.messages) << c.before << " " << c.committed;
    }
    // A hundred full-width characters fill the box; the next one is too many.
    fill({});
    for (int i = 0; i < 100; ++i) commit(&box, q("字"));
    EXPECT_EQ(forms::SjisLength(box.toPlainText()), 200);
    EXPECT_EQ(tooLongMessages(), 0);
    commit(&box, q("字"));
    EXPECT_EQ(box.toPlainText().size(), 100);
    EXPECT_EQ(tooLongMessages(), 1);
}

TEST_F(LimitedBox, APreeditIsNeitherCountedNorCut) {
    fill(QString(199, 'x'));
    preeditOnly(&box, q("あいう"));
    EXPECT_EQ(tooLongMessages(), 0);
    EXPECT_EQ(box.toPlainText(), QString(199, 'x'));
    EXPECT_EQ(preeditOf(box), q("あいう"));

    // A commit that crosses the limit and brings the next preedit in the same event: the commit is
    // cut, the preedit stays, at the caret after the text.
    commit(&box, q("あ"), q("い"));
    EXPECT_EQ(tooLongMessages(), 1);
    EXPECT_EQ(box.toPlainText(), QString(199, 'x'));
    EXPECT_EQ(preeditOf(box), q("い"));
    EXPECT_EQ(box.textCursor().position(), 199);
    // The composition goes on where it was.
    preeditOnly(&box, q("いう"));
    EXPECT_EQ(preeditOf(box), q("いう"));
    commit(&box, q("a"));
    EXPECT_EQ(box.toPlainText(), QString(199, 'x') + "a");
    EXPECT_EQ(preeditOf(box), QString());
}

TEST_F(LimitedBox, ACommitWithAPreeditIsCheckedLikeAnyOther) {
    fill(q("前"));
    commit(&box, q("😀後"), q("か"));
    EXPECT_EQ(box.toPlainText(), q("前後"));
    EXPECT_EQ(preeditOf(box), q("か"));
    EXPECT_EQ(said().size(), 1u);
}

}  // namespace

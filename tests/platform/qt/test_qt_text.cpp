// A stored memo through a real text box and back: what the user did not touch keeps its bytes.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <functional>

#include "forms/text/sjis_guard.h"
#include "platform/qt/qt_text.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"

namespace {

class MemoText : public ::testing::Test, protected fusen_test::FixedProgram {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
};

void type(QWidget* box, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
}

void typeKey(QWidget* box, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
}

// ≒ stored as 87 90 (its NEC code; its usual one is 81 E0), ∵ as 87 9A (81 E6), 髙 as FB FC
// (ED 40 is its NEC form), a yen sign, a line break, and a lone CR from an old file.
const std::string kStored =
    "\x87\x90\x87\x9A\r\n\xFB\xFC\x5C"
    "100\r"
    "end";

TEST_F(MemoText, UntouchedCharactersKeepTheirBytesThroughTheBox) {
    const platform::StoredText text(kStored);
    EXPECT_EQ(text.shown(), QString::fromUtf8("≒∵\n髙¥100\nend"));

    struct Edit {
        const char* what;
        std::function<void(QPlainTextEdit&)> doIt;
        std::string stored;
    };
    const Edit edits[] = {
        {"nothing", [](QPlainTextEdit&) {}, kStored},
        {"a character typed at the end", [](QPlainTextEdit& b) { type(&b, "!"); }, kStored + "!"},
        {"Enter at the end", [](QPlainTextEdit& b) { typeKey(&b, Qt::Key_Return); }, kStored + "\r\n"},
        {"the first character deleted, one typed at the end",
         [](QPlainTextEdit& b) {
             QTextCursor c = b.textCursor();
             c.movePosition(QTextCursor::Start);
             c.deleteChar();
             type(&b, "x");
         },
         "\x87\x9A\r\n\xFB\xFC\x5C"
         "100\r"
         "endx"},
        {"a yen sign typed, and a backslash",
         [](QPlainTextEdit& b) {
             type(&b, QString::fromUtf8("¥"));
             type(&b, "\\");
         },
         kStored + "\x5C\x5C"},
        {"a twin typed anew takes its usual code", [](QPlainTextEdit& b) { type(&b, QString::fromUtf8("≒")); },
         kStored + "\x81\xE0"},
    };
    for (const auto& e : edits) {
        QPlainTextEdit box;
        forms::SjisGuard::attach(&box, program, sjis::Reading::Memo)->load(text.shown());
        box.moveCursor(QTextCursor::End);
        e.doIt(box);
        EXPECT_EQ(text.bytesFor(box.toPlainText()), e.stored) << e.what;
    }
}

TEST_F(MemoText, MemoWindowsShowTheYenByteAsTheYenSign) {
    EXPECT_EQ(platform::memoToQt("\x5C"
                                 "500 \x83\x5C"),
              QString::fromUtf8("¥500 ソ"));
    EXPECT_EQ(platform::memoToQt("a\r\nb"), QString::fromUtf8("a\r\nb"));
}

}  // namespace

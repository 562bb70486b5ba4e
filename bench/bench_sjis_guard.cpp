// Costs of keeping a text box to Shift-JIS on offscreen Qt: one keystroke into a memo box of 198
// bytes with and without its guard (the guard's share of the editor's text-change budget), a
// commit from the input method, and the stored bytes of an edited 200-byte memo.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <string>

#include "forms/text/sjis_guard.h"
#include "platform/qt/qt_text.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"

namespace {

// 99 full-width characters: 198 bytes.
QString memoText() { return QString(99, QChar(0x3042)); }

void keystrokes(benchmark::State& state, bool guarded) {
    fusen_test::ensureQtApp();
    fusen_test::FixedProgram world;
    QPlainTextEdit box;
    if (guarded) forms::SjisGuard::attach(&box, world.program, sjis::Reading::Memo);
    box.setPlainText(memoText());
    box.moveCursor(QTextCursor::End);
    QKeyEvent type(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("字"));
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    for (auto _ : state) {
        QCoreApplication::sendEvent(&box, &type);
        QCoreApplication::sendEvent(&box, &back);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_KeystrokeBare(benchmark::State& state) { keystrokes(state, false); }
void BM_KeystrokeGuarded(benchmark::State& state) { keystrokes(state, true); }

void BM_InputMethodCommitGuarded(benchmark::State& state) {
    fusen_test::ensureQtApp();
    fusen_test::FixedProgram world;
    QPlainTextEdit box;
    forms::SjisGuard::attach(&box, world.program, sjis::Reading::Memo);
    box.setPlainText(memoText());
    box.moveCursor(QTextCursor::End);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    for (auto _ : state) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("漢"));
        QCoreApplication::sendEvent(&box, &commit);
        QCoreApplication::sendEvent(&box, &back);
    }
}

// A 200-byte memo of NEC and IBM twins, edited at both ends: the slow path of the keeper.
void BM_StoredBytesOfAnEditedMemo(benchmark::State& state) {
    std::string stored;
    for (int i = 0; i < 100; ++i) stored += i % 2 ? "\x87\x90" : "\xFB\xFC";
    const platform::StoredText text(stored);
    const QString edited = "x" + text.shown().mid(1, text.shown().size() - 2) + "y";
    for (auto _ : state) benchmark::DoNotOptimize(text.bytesFor(edited));
}

void BM_OpenStoredMemo(benchmark::State& state) {
    std::string stored;
    for (int i = 0; i < 100; ++i) stored += "\x82\xA0";
    for (auto _ : state) benchmark::DoNotOptimize(platform::StoredText(stored).shown());
}

BENCHMARK(BM_KeystrokeBare);
BENCHMARK(BM_KeystrokeGuarded);
BENCHMARK(BM_InputMethodCommitGuarded);
BENCHMARK(BM_StoredBytesOfAnEditedMemo);
BENCHMARK(BM_OpenStoredMemo);

}  // namespace

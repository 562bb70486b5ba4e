// Costs of the memo editor on offscreen Qt: opening it (created, loaded with a phrase file of
// 1,000 lines, calendar built and drawn, shown and painted, closed again), one keystroke's
// text-change rule on a 200-byte text, and drawing one calendar month.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>

#include <fstream>
#include <memory>
#include <string>

#include "editor/calendar_month.h"
#include "editor/frm_mod.h"
#include "editor/phrase_lists.h"
#include "platform/os/freed_memory.h"
#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace {

struct World {
    fusen_test::TempDir dir{"bench-editor"};
    fusen_test::FixedProgram fixed{dir.path(), fusen_test::kExampleDay};

    World() {
        fusen_test::ensureQtApp();
        std::string file = sjis::lit("REM 定型文\r\n[LIST0]\r\n");
        for (int i = 0; i < 500; ++i) file += sjis::lit("至急 ") + std::to_string(i) + "\r\n";
        file += "[LIST1]\r\n";
        for (int i = 0; i < 497; ++i) file += sjis::lit("電話してください ") + std::to_string(i) + "\r\n";
        fusen_test::writeBytes(dir / "FUSENBAN.TXT", file);
        fixed.program.settings.DefColor.Name[1] = sjis::lit("黄色");
        fixed.program.settings.DefColor.Back[1] = "255 255 160";
    }

    editor::EditorPreparation memo200() const {
        editor::EditorPreparation p;
        // 200 bytes: full-width and half-width characters and a line break.
        std::string text = sjis::lit("会議の準備 {1995/6/1}\r\n");
        while (text.size() + 2 <= 198) text += sjis::lit("あ");
        while (text.size() < 199) text += "x";
        p.text = text;
        p.okEnabled = true;
        return p;
    }
};

void BM_OpenEditor(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        editor::FrmMod dialog(w.fixed.program, core::TwipRect{0, 0, 12000, 9000});
        dialog.prepare(w.memo200());
        dialog.show();
        dialog.Form_Activate();
        QApplication::processEvents();  // laid out and painted
        benchmark::DoNotOptimize(dialog.LstSien(0).count());
        dialog.hide();
    }
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

// The resident memory of the process now, in MB.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// A phrase file of range(0) lines of range(1) bytes each, half in each list.
std::string phraseFile(const benchmark::State& state) {
    const auto lines = static_cast<std::size_t>(state.range(0));
    const auto width = static_cast<std::size_t>(state.range(1));
    std::string file = "[LIST0]\r\n";
    const std::string filler = sjis::lit("電話してください、折り返し。") + std::string(width, 'x');
    for (std::size_t i = 0; i < lines; ++i) {
        if (i == lines / 2) file += "[LIST1]\r\n";
        const std::string number = std::to_string(i);
        file += filler.substr(0, width > number.size() + 2 ? width - number.size() - 2 : 0) + number + "\r\n";
    }
    return file;
}

// The phrase file read into the two lists, without the editor.
void BM_ReadPhraseFile(benchmark::State& state) {
    fusen_test::TempDir dir{"bench-phrases"};
    fusen_test::writeBytes(dir / "FUSENBAN.TXT", phraseFile(state));
    for (auto _ : state) benchmark::DoNotOptimize(editor::ReadPhraseFile(dir / "FUSENBAN.TXT"));
}
BENCHMARK(BM_ReadPhraseFile)->Args({10000, 20})->Args({10000, 400})->Args({200000, 20})->Unit(benchmark::kMillisecond);

// Opening the editor on a phrase file of range(0) lines of range(1) bytes each, half in each
// list. A file beyond the bound is refused.
void BM_OpenEditorOnAPhraseFile(benchmark::State& state) {
    World w;
    fusen_test::writeBytes(w.dir / "FUSENBAN.TXT", phraseFile(state));
    int entries = 0;
    for (auto _ : state) {
        editor::FrmMod dialog(w.fixed.program, core::TwipRect{0, 0, 12000, 9000});
        dialog.prepare(w.memo200());
        dialog.show();
        dialog.Form_Activate();
        QApplication::processEvents();
        entries = dialog.LstSien(0).count() + dialog.LstSien(1).count();
        dialog.hide();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_OpenEditorOnAPhraseFile)
    ->Args({10000, 20})
    ->Args({10000, 400})
    ->Args({200000, 20})
    ->Args({1000000, 12})
    ->Unit(benchmark::kMillisecond);

// The growth of the resident memory by one opening of the editor on such a file: while it is
// open, once it has closed, and after the freed memory is given back as the program does. Run one
// case in a process of its own (--benchmark_filter=BM_PhraseFileMemory/10000/400), since an
// earlier case leaves the heap grown.
void BM_PhraseFileMemory(benchmark::State& state) {
    World w;
    fusen_test::writeBytes(w.dir / "FUSENBAN.TXT", phraseFile(state));
    QApplication::processEvents();
    const double before = residentMegabytes();
    double open = 0, closed = 0;
    for (auto _ : state) {
        {
            editor::FrmMod dialog(w.fixed.program, core::TwipRect{0, 0, 12000, 9000});
            dialog.prepare(w.memo200());
            dialog.show();
            QApplication::processEvents();
            open = residentMegabytes() - before;
            dialog.hide();
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closed = residentMegabytes() - before;
        platform::GiveBackFreedMemory();
    }
    state.counters["rss_MB_open"] = open;
    state.counters["rss_MB_closed"] = closed;
    state.counters["rss_MB_given_back"] = residentMegabytes() - before;
}
BENCHMARK(BM_PhraseFileMemory)
    ->Args({10000, 20})
    ->Args({10000, 400})
    ->Args({200000, 20})
    ->Args({1000000, 12})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The handler that runs after every change of the text, on a text of 199 bytes.
void BM_TextChangeRule(benchmark::State& state) {
    World w;
    editor::FrmMod dialog(w.fixed.program, core::TwipRect{0, 0, 12000, 9000});
    dialog.prepare(w.memo200());
    for (auto _ : state) dialog.Txt1_Change();
}
BENCHMARK(BM_TextChangeRule)->Unit(benchmark::kMicrosecond);

// A whole keystroke as the user makes it: the key typed (the guard, the rule, the box's own work)
// and taken back with Backspace, so the text stays at 199 and 200 bytes.
void BM_KeystrokeTypedAndTakenBack(benchmark::State& state) {
    World w;
    editor::FrmMod dialog(w.fixed.program, core::TwipRect{0, 0, 12000, 9000});
    dialog.prepare(w.memo200());
    dialog.show();
    QPlainTextEdit& txt = dialog.Txt1();
    txt.moveCursor(QTextCursor::End);
    for (auto _ : state) {
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&txt, &a);
        QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(&txt, &bs);
    }
    if (!w.fixed.messages.shown().empty()) state.SkipWithError("the text went over the limit");
}
BENCHMARK(BM_KeystrokeTypedAndTakenBack)->Unit(benchmark::kMicrosecond);

// One month drawn into the panel's 42 cells and two headings (stepping forth and back).
void BM_DrawMonthInThePanel(benchmark::State& state) {
    World w;
    editor::FrmMod dialog(w.fixed.program, core::TwipRect{0, 0, 12000, 9000});
    dialog.prepare(w.memo200());
    int step = 1;
    for (auto _ : state) {
        dialog.CmdMonth_Click(step);
        step = 1 - step;
    }
}
BENCHMARK(BM_DrawMonthInThePanel)->Unit(benchmark::kMicrosecond);

// The month's captions, colours and holidays alone.
void BM_MonthModel(benchmark::State& state) {
    int m = 0;
    for (auto _ : state) {
        auto month = editor::DrawMonth({2026, m % 12 + 1}, fusen_test::kExampleDay);
        benchmark::DoNotOptimize(month.cells[20].color);
        ++m;
    }
}
BENCHMARK(BM_MonthModel)->Unit(benchmark::kMicrosecond);

}  // namespace

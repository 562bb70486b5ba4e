// Costs of the memo windows on offscreen Qt: opening all 30 windows, refreshing them (a day
// change or a display-settings change), painting one window, keeping one on the screens.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "core/program.h"
#include "memowindow/frm_memo.h"
#include "memowindow/window_ops.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"

namespace {

struct World : fusen_test::FixedProgram {
    memowindow::DragState drag;

    // Positions are in twips, 15 to a pixel. The memos form a grid of six columns that fits on the
    // first screen: slot 29 is column 5, row 4, so it stands at 1500 + 5 * 4500 = 24000 and 1500 +
    // 4 * 2400 = 11100, within 28800 by 16200.
    World() : FixedProgram(".", fusen_test::kExampleDay) {
        fusen_test::ensureQtApp();
        system.memory = 12300000;
        system.gdiPercent = 45;
        system.userPercent = 60;
        screen.setScreens({{0, 0, 1920 * 15, 1080 * 15}, {1920 * 15, 0, 1280 * 15, 1024 * 15}});
        for (int i = 0; i < core::kMemoSlots; ++i) {
            core::MemoRecord& r = program.memo(i);
            r.InUse = 1;
            r.FontSize = 12;
            r.Left = 1500 + (i % 6) * 4500;
            r.Top = 1500 + (i / 6) * 2400;
            r.BackColor = 0x80FFFF;
            r.setText(sjis::lit("締切{1995/6/1}\r\n買い物 " + std::to_string(i)));
        }
    }
};

void BM_OpenThirtyWindows(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        // Built inside the loop so that every pass opens the windows anew; the destruction of the
        // set is timed too.
        memowindow::MemoWindows memos(w.program, w.drag);
        memos.RefreshMemos(0, core::kMemoSlots - 1);
        benchmark::DoNotOptimize(memos.window(29));
    }
}
BENCHMARK(BM_OpenThirtyWindows)->Unit(benchmark::kMillisecond);

void BM_RefreshThirtyWindows(benchmark::State& state) {
    World w;
    memowindow::MemoWindows memos(w.program, w.drag);
    // This untimed call opens the windows, so the loop measures only the refresh of existing ones.
    memos.RefreshMemos(0, core::kMemoSlots - 1);
    for (auto _ : state) memos.RefreshMemos(0, core::kMemoSlots - 1);
}
BENCHMARK(BM_RefreshThirtyWindows)->Unit(benchmark::kMicrosecond);

void BM_PaintOneMemo(benchmark::State& state) {
    World w;
    // Set before the window is first refreshed; the range runs this with the values 1 to 5.
    w.program.settings.Default.Waku = static_cast<std::int16_t>(state.range(0));
    w.program.memo(0).Fixed = '1';
    memowindow::MemoWindows memos(w.program, w.drag);
    memos.RefreshMemos(0, 0);
    memowindow::FrmMemo& win = *memos.window(0);
    QImage img(win.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        win.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PaintOneMemo)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_KeepOnScreen(benchmark::State& state) {
    World w;
    forms::HostWindow win(w.screen, forms::WindowRole::Tool);
    win.resizeTwips(3000, 900);
    for (auto _ : state) {
        // Moved out again on each pass, or later passes would start from the corrected place. The
        // second screen spans 28800 to 48000 across, so 40000 is within it, but a height of 900
        // from -900 ends exactly at its top edge.
        win.moveTwips(40000, -900);
        memowindow::KeepOnScreen(win);
        benchmark::DoNotOptimize(win.leftTwips());
    }
}
BENCHMARK(BM_KeepOnScreen);

}  // namespace

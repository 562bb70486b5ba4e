// The control bar of a program with fixed services, in a folder of its own, on offscreen Qt with a
// screen of 1024 by 768 pixels at 15 twips per pixel.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controlbar/frm_start.h"
#include "core/settings_file.h"
#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/memo_files.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace bartest {

namespace fs = std::filesystem;

constexpr int kTpp = 15;

// Every test works in a folder of its own: data file, settings file and lock.
class Bar : public ::testing::Test, protected fusen_test::FixedProgram {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    Bar() : FixedProgram(fs::path(), fusen_test::kExampleDay) {
        system.memory = 12'300'000;
        system.gdiPercent = 45;
        system.userPercent = 60;
        screen.setScreens({{0, 0, 1024 * kTpp, 768 * kTpp}});
    }
    void SetUp() override { program.dataDir = dir; }
    void TearDown() override { bar.reset(); }

    // The settings file in the program's folder (UTF-8 here, Shift-JIS on disk) and the data file,
    // then the start-up sequence.
    void start(const std::string& iniUtf8, const std::vector<core::MemoRecord>& records = {}) {
        fusen_test::writeBytes(dir / "FUSENBAN.INI", sjis::lit(iniUtf8));
        fusen_test::writeBytes(dir / "FUSENBAN.DAT", fusen_test::fileOf(records));
        makeBar();
        bar->Form_Load();
    }
    void makeBar() {
        bar = std::make_unique<controlbar::FrmStart>(program, memos, drag,
                                                     controlbar::StartPaths{dir / "fusenban.lock", dir});
    }
    void tickAt(int year, int month, int day, int hour, int minute, int second) {
        clock.set(year, month, day, hour, minute, second);
        bar->Timer1_Timer();
    }
    std::string iniValue(const char* section, const char* key) {
        return core::ReadIniText(program, section, key, "(none)");
    }
    core::TwipRect label() const { return bar->childRectTwips(bar->LblDateTime()); }

    fusen_test::TempDir dir{"bar"};  // first in, last out: removed after everything using it
    memowindow::DragState drag;
    memowindow::MemoWindows memos{program, drag};
    std::unique_ptr<controlbar::FrmStart> bar;
};

}  // namespace bartest

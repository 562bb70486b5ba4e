// The state of one run of the program: the memo table, the values the windows share, the settings
// and the services of the platform. Created once at start-up and handed to every window; a test
// builds a fresh one with its own services.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/alarm_clock.h"
#include "core/clock.h"
#include "core/data_file_state.h"
#include "core/help_system.h"
#include "core/input_method.h"
#include "core/memo_record.h"
#include "core/message_box.h"
#include "core/program_exit.h"
#include "core/screen_metrics.h"
#include "core/settings.h"
#include "core/system_info.h"

namespace core {

// What the memo editor was opened for.
enum class EditorMode : std::int16_t { None = 0, New = 1, Existing = 2 };
// How the memo editor was left.
enum class EditorResult : std::int16_t { Open = 0, Ok = 1, Continue = 2 };

struct SharedValues {
    std::int16_t highestIndex = kMemoSlots - 1;
    std::int16_t currentMemo = 0;
    std::int16_t dataChanged = 0;  // 1: the table differs from the data file
    std::int16_t dialogOpen = 0;   // 1 while a modal dialog of the program is open
    EditorMode editorMode = EditorMode::None;
    EditorResult editorResult = EditorResult::Open;
    std::string lineBreak = "\r\n";
    std::int16_t BarRestyle = 0;  // the control bar must restyle itself
    std::int16_t MemoRedraw = 0;  // every memo window must be refreshed
};

// The platform's services. Each points to an object that outlives the Program.
struct Services {
    core::Clock* clock = nullptr;
    core::MessageBoxes* messages = nullptr;
    core::ProgramExit* exit = nullptr;
    core::SystemInfo* system = nullptr;
    core::ScreenMetrics* screen = nullptr;
    core::HelpSystem* help = nullptr;
    core::AlarmClock* alarm = nullptr;  // wakes the bar's timer, on the same wall clock as `clock`
    core::InputMethod* inputMethod = nullptr;
};

class Program {
public:
    explicit Program(Services services, std::filesystem::path dataDir = ".")
        : services(services), dataDir(std::move(dataDir)) {}

    Services services;
    // Folder of the data file, its temporary file and the deletion log (the current directory
    // when the program runs).
    std::filesystem::path dataDir;
    // Full path of the settings file, set by SetIniPath.
    std::filesystem::path iniPath;

    MemoTable memos;
    SharedValues shared;
    Settings settings = Settings::defaults();
    DataFileState dataFile;

    MemoRecord& memo(int i) { return memos.at(static_cast<std::size_t>(i)); }
    const MemoRecord& memo(int i) const { return memos.at(static_cast<std::size_t>(i)); }
};

}  // namespace core

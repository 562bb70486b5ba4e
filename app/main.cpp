// ﾌｾﾝﾊﾞﾝ: builds the services of the platform, the state of the run and the control bar, whose
// load handler starts everything else.
#include <iostream>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "controlbar/bar_menus.h"
#include "controlbar/frm_start.h"
#include "controlbar/window_links.h"
#include "core/data_file.h"
#include "core/paths.h"
#include "core/program.h"
#include "core/synced_folder.h"
#include "helpviewer/folder_help_system.h"
#include "memowindow/frm_memo.h"
#include "platform/os/console_message_boxes.h"
#include "platform/os/immediate_exit.h"
#include "platform/os/linux_system_info.h"
#include "platform/os/system_clock.h"
#include "platform/qt/application.h"
#include "platform/qt/dbus_input_method.h"
#include "platform/qt/folder_watch.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_screen_metrics.h"
#include "platform/qt/wall_clock_alarm.h"

int main(int argc, char** argv) {
    // --help, --version, --autostart: answered before anything of the program starts.
    if (const std::optional<int> status = app::RunCommandLine(argc, argv, std::cout, std::cerr)) return *status;

    platform::Application app(argc, argv);

    platform::SystemClock clock;
    platform::WallClockAlarm alarm;
    platform::QtMessageBoxes messages;
    platform::ImmediateExit exit;
    platform::LinuxSystemInfo system;
    platform::QtScreenMetrics screen;
    const controlbar::StartPaths paths = controlbar::StartPaths::ofThisProgram();
    helpviewer::FolderHelpSystem help(core::HelpFolders(paths.programDir), messages);
    platform::DBusInputMethod inputMethod;

    // The memos, their temporary file and the deletion log live in the current directory: an
    // installed copy makes its data folder the current directory first, so that the recovery
    // check, the locks, the settings and the data file all agree from the first step on.
    core::Program program({&clock, &messages, &exit, &system, &screen, &help, &alarm, &inputMethod});
    const auto dataDir = app::EnterDataFolder(program, paths.programDir);
    if (!dataDir) return 1;
    program.dataDir = *dataDir;

    memowindow::DragState drag;
    memowindow::MemoWindows memos(program, drag);
    controlbar::FrmStart bar(program, memos, drag, paths);
    editor::MemoEditor memoEditor(program, memos, &bar);
    controlbar::BarMenus menus(program, bar, memos);
    controlbar::LinkWindows(bar, memos, menus, memoEditor);

    app.setShutdownHandlers([&bar] { bar.CloseAndEnd(); }, [&bar] { bar.SaveForSession(); });
    // Without a display a failing save can only say so on the error output.
    platform::ConsoleMessageBoxes console;
    app.setDisplayLostHandler([&] {
        program.services.messages = &console;
        bar.SaveAtDisplayLoss();
    });
    bar.Form_Load();

    // A data folder kept in step with other machines: a data file that arrives, or a conflict
    // copy, is looked at by the bar's next tick. The folder is that of the file the data file's
    // links lead to, where a synchronising program puts the files it receives.
    std::unique_ptr<platform::FolderWatch> folderWatch;
    if (core::DataFilePlaces places; core::FindDataFilePlaces(program, places) == 0) {
        folderWatch = std::make_unique<platform::FolderWatch>(places.folder, core::IsFollowedFileName);
        QObject::connect(folderWatch.get(), &platform::FolderWatch::changed, &bar, [&bar] { bar.DataFolderChanged(); });
    }
    return app.exec();
}

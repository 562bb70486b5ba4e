/*
 * Turns the word "on" or "off" into a mode, hands it with the paths to core::SwitchAutostart, and
 * turns the outcome into one message and an exit status. The short overload finds the running
 * executable and derives the other paths, then calls the long one, which takes them all as
 * arguments.
 */
#include "app/autostart_option.h"

#include <system_error>

#include "core/autostart.h"
#include "core/paths.h"

namespace app {

int AutostartOption(std::string_view value, const std::filesystem::path& executable,
                    const std::filesystem::path& entryFile, const std::filesystem::path& workingDir, std::ostream& out,
                    std::ostream& err) {
    core::Autostart mode;
    if (value == "on") {
        mode = core::Autostart::On;
    } else if (value == "off") {
        mode = core::Autostart::Off;
    } else {
        err << "fusenban: --autostart には on か off を指定してください\n";
        return 2;
    }
    // Tested after the word, so a wrong word gives 2 even when there is no entry file to write.
    if (entryFile.empty()) {
        err << "fusenban: ホームフォルダがわからないため、自動起動を設定できません\n";
        return 1;
    }
    const core::AutostartResult r = core::SwitchAutostart(mode, executable, entryFile, workingDir);
    switch (r.outcome) {
        case core::AutostartOutcome::Written:
            out << "ログイン時に " << executable.string() << " を";
            if (!workingDir.empty()) out << "フォルダー " << workingDir.string() << " で";
            out << "起動します (" << entryFile.string() << ")\n";
            return 0;
        case core::AutostartOutcome::Removed:
            out << "ログイン時の起動をやめました (" << entryFile.string() << " を削除)\n";
            return 0;
        case core::AutostartOutcome::WasOff:
            out << "ログイン時の起動は設定されていません\n";
            return 0;
        // Leaves the switch instead of returning, so the error texts below serve this outcome.
        case core::AutostartOutcome::Failed:
            break;
    }
    // Here the paths to be written are at fault, so the message names them; any other error names
    // the entry file with the system's text.
    if (r.error == std::errc::illegal_byte_sequence) {
        err << "fusenban: プログラムかフォルダーのパスを自動起動の設定に書けません"
               " (UTF-8 でない文字か制御文字、またはプログラムのパスに「=」があります): "
            << executable.string();
        if (!workingDir.empty()) err << " (フォルダー " << workingDir.string() << ")";
        err << "\n";
    } else
        err << "fusenban: " << entryFile.string() << ": " << r.error.message() << "\n";
    return 1;
}

int AutostartOption(std::string_view value, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // Linux keeps this link to the running binary, so the path does not depend on how the program
    // was called.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "fusenban: 実行ファイルの場所がわかりません: " << ec.message() << "\n";
        return 1;
    }
    return AutostartOption(value, exe, core::UserAutostartFile(), core::AutostartWorkingDirectory(exe.parent_path()),
                           out, err);
}

}  // namespace app

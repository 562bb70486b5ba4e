/*
 * Tells the user in a message box which settings file could not be written, and does nothing
 * without a message service.
 */
#include "core/settings_not_saved.h"

#include <string>

#include "core/title.h"
#include "sjis/sjis.h"

namespace core {

void ReportSettingsNotSaved(Program& program) {
    static const std::string head = sjis::lit("設定ファイル ");
    static const std::string tail = sjis::lit(
        " に書き込めませんでした。\r\n変更した設定はこのまま使われますが、次に起動したときには元に戻ります。");
    const std::string path = program.iniPath.string();
    // A path that Shift-JIS cannot hold is shortened to its file name, then to the fixed name.
    const std::string shown =
        sjis::fromUtf8(path).value_or(sjis::fromUtf8(program.iniPath.filename().string()).value_or("FUSENBAN.INI"));
    if (program.services.messages)
        program.services.messages->show(ProgramTitle(), head + shown + tail, MsgIcon::Exclamation, MsgButtons::Ok);
}

}  // namespace core

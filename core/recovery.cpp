#include "core/recovery.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/data_file.h"
#include "core/file_error.h"
#include "core/file_io.h"
#include "core/program.h"
#include "sjis/sjis.h"

namespace core {

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

[[noreturn]] void fail(Program& program, int errorNumber) {
    ShowFileError(program, kDataFileName, errorNumber);
    program.services.exit->endNow(1);
    std::abort();  // endNow never returns; the compiler cannot see that through the virtual call
}

}  // namespace

void RecoveryCheck(Program& program) {
    const std::string dataPath = (program.dataDir / kDataFileName).string();
    const std::string tempPath = (program.dataDir / kTempFileName).string();
    if (!exists(tempPath)) return;

    static const std::string caption = sjis::lit("データ異常");
    static const std::string firstLine = sjis::lit("前回終了時のデータ保存が不完全です。");
    static const std::string secondLine = sjis::lit("前前回のデータを復元しますか？");
    const core::MsgAnswer answer = program.services.messages->show(
        caption, firstLine + program.shared.lineBreak + secondLine, core::MsgIcon::Stop, core::MsgButtons::YesNo);
    if (answer != core::MsgAnswer::Yes) program.services.exit->endNow(0);

    // The temporary file holds the whole previous data until the rename, so a cut between the two
    // steps only brings the same question at the next start.
    if (exists(dataPath) && ::unlink(dataPath.c_str()) != 0) fail(program, errno);
    if (::rename(tempPath.c_str(), dataPath.c_str()) != 0) fail(program, errno);
    // Lost in a power cut, the rename only brings the same question again; nothing to report.
    file_io::flushFolder(program.dataDir);
}

}  // namespace core

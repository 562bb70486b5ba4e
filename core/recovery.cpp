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

// 0 when the temporary file holds data a save could have left: a regular file, or a link to
// one; otherwise the number of the file error to show.
int notDataError(const std::string& tempPath) {
    struct stat st {};
    if (::stat(tempPath.c_str(), &st) != 0) return errno;
    if (S_ISREG(st.st_mode)) return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

}  // namespace

void RecoveryCheck(Program& program) {
    DataFilePlaces places;
    if (int e = FindDataFilePlaces(program, places)) fail(program, e);
    const std::string dataPath = places.data.string();
    const std::string tempPath = places.temp.string();
    if (!exists(tempPath)) return;
    // A folder of that name is no data: deleting the data file for it would lose every memo.
    if (int e = notDataError(tempPath)) fail(program, e);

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
    file_io::flushFolder(places.folder);
}

}  // namespace core

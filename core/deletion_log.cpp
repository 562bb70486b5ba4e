/*
 * Appends a heading line with the time stamp and the memo's text to the log, built as one string
 * and handed over in a single writeAll call.
 */
#include "core/deletion_log.h"

#include <fcntl.h>
#include <cerrno>

#include "core/data_file.h"
#include "core/dates.h"
#include "core/file_error.h"
#include "core/file_io.h"
#include "core/program.h"
#include "sjis/sjis.h"

namespace core {

void WriteDeletionLog(Program& program, const std::string& displayText) {
    static const std::string head = sjis::lit("*** 削除日付：");
    static const std::string tail = sjis::lit(" ***");
    const std::string stamp = TimeStamp(program);
    const std::string entry = head + stamp + tail + "\r\n" + displayText + program.shared.lineBreak + "\r\n";

    const std::string path = (program.dataDir / kLogFileName).string();
    file_io::Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    // errno is taken here, before close can change it.
    int e = fd.valid() ? file_io::writeAll(fd.get(), entry.data(), entry.size()) : errno;
    const int closed = fd.close();
    // The first error is the one shown; a close error counts only if nothing failed earlier.
    if (!e) e = closed;
    if (e) ShowFileError(program, kLogFileName, e);
}

}  // namespace core

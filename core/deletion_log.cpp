#include "core/deletion_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "core/data_file.h"
#include "core/dates.h"
#include "core/file_error.h"
#include "core/file_io.h"
#include "core/link_target.h"
#include "core/program.h"
#include "sjis/sjis.h"

namespace core {

namespace {

// 0 or the errno of the failed step. Without O_NONBLOCK a FIFO in the log's place would hold the
// program until some other program read from it.
int appendEntry(const std::string& path, const std::string& entry) {
    file_io::Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600));
    if (!fd.valid()) return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    // One write as a rule; the rest of a short one is tried too, for the reason of the stop.
    int e = file_io::writeAll(fd.get(), entry.data(), entry.size());
    if (!e) e = file_io::flush(fd.get());
    // What did go in is taken out again: half an entry would read as a deletion that did not happen.
    if (e) (void)::ftruncate(fd.get(), st.st_size);
    const int closed = fd.close();
    return e ? e : closed;
}

}  // namespace

const std::string& DeletionLogEntryHead() {
    static const std::string head = sjis::lit("*** 削除日付：");
    return head;
}

bool WriteDeletionLog(Program& program, const std::string& displayText) {
    static const std::string tail = sjis::lit(" ***");
    const std::string stamp = TimeStamp(program);
    const std::string entry =
        DeletionLogEntryHead() + stamp + tail + "\r\n" + displayText + program.shared.lineBreak + "\r\n";

    const std::filesystem::path path = program.dataDir / kLogFileName;
    if (!MayWriteThroughLink(program, LinkedFile::DeletionLog, path)) return false;
    const int e = appendEntry(path.string(), entry);
    if (e) ShowFileError(program, kLogFileName, e);
    return e == 0;
}

}  // namespace core

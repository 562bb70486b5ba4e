#include "core/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

#include "core/file_error.h"
#include "core/file_io.h"
#include "core/link_target.h"
#include "core/program.h"
#include "core/record_codec.h"

namespace core {

namespace {

using file_io::Fd;

constexpr std::size_t kFileCapacity = kRecordBytes * kMemoSlots;

// Shows the error of the data file and ends the program; nothing more is written.
[[noreturn]] void fail(Program& program, int errorNumber) {
    ShowFileError(program, kDataFileName, errorNumber);
    program.services.exit->endNow(1);
    std::abort();  // endNow never returns; the compiler cannot see that through the virtual call
}

int lastSlot(const Program& program) { return std::clamp<int>(program.shared.highestIndex, -1, kMemoSlots - 1); }

void get(Program& program) {
    const std::string path = (program.dataDir / kDataFileName).string();
    // Without blocking and only a regular file: a FIFO in its place would hold the start for ever.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid() && errno == ENOENT) fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.valid()) fail(program, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail(program, errno);
    if (!S_ISREG(st.st_mode)) fail(program, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);

    std::array<char, kFileCapacity> bytes;
    std::size_t got = 0;
    if (int e = file_io::readUpTo(fd.get(), bytes.data(), bytes.size(), got)) {
        fd.close();
        fail(program, e);
    }
    if (int e = fd.close()) fail(program, e);

    const std::size_t slots = static_cast<std::size_t>(lastSlot(program) + 1);
    const std::size_t records = std::min(got / kRecordBytes, slots);
    for (std::size_t i = 0; i < records; ++i) {
        const char* record = bytes.data() + i * kRecordBytes;
        program.memos[i] = DecodeRecord(std::span<const char, kRecordBytes>(record, kRecordBytes));
    }
}

void put(Program& program, DiskFlush flush) {
    if (!MayWriteThroughLink(program, LinkedFile::DataFile, program.dataDir / kDataFileName)) fail(program, EPERM);
    DataFilePlaces places;
    if (int e = FindDataFilePlaces(program, places)) fail(program, e);
    const std::string dataPath = places.data.string();
    const std::string tempPath = places.temp.string();

    // Encoded before the old file is moved aside, so that the file goes out with one write.
    std::array<char, kFileCapacity> bytes;
    std::size_t size = 0;
    for (int i = 0; i <= lastSlot(program); ++i) {
        const MemoRecord& r = program.memo(i);
        if (!r.inUse()) continue;
        EncodeRecord(r, std::span<char, kRecordBytes>(bytes.data() + size, kRecordBytes));
        size += kRecordBytes;
    }

    // 1. The previous data stays as the temporary file until the new file is complete. A data
    // file that has disappeared meanwhile has nothing left to protect: the memos in memory are
    // written all the same instead of being lost with the end of the program.
    // Something else in the data file's place (a folder put there while the program ran) is not
    // moved aside: the next start would offer to bring it back over the memos written now.
    struct stat st {};
    if (::stat(dataPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        fail(program, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    bool movedAside = true;
    if (::rename(dataPath.c_str(), tempPath.c_str()) != 0) {
        if (errno != ENOENT) fail(program, errno);
        movedAside = false;
    }

    // 2. to 4.
    Fd fd(::open(dataPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.valid()) fail(program, errno);
    int e = file_io::writeAll(fd.get(), bytes.data(), size);
    // Without the flush a power cut soon after the save can leave an empty data file and no
    // temporary file: every memo gone.
    if (!e && flush == DiskFlush::On) e = file_io::flush(fd.get());
    const int closed = fd.close();
    if (!e) e = closed;
    if (!e && flush == DiskFlush::On) e = file_io::flushFolder(places.folder);
    if (e) fail(program, e);

    // 5. With no data file to move aside there is no temporary file of this save; one left by
    // anything else would make the next start offer to bring back data older than this save.
    if (::unlink(tempPath.c_str()) != 0 && (movedAside || errno != ENOENT)) fail(program, errno);
    // The removal reaches the disk too: otherwise a power cut soon after could bring the
    // temporary file back, and the next start would offer the data of the save before. The new
    // file is whole by now, so a folder that cannot be flushed costs nothing worth reporting.
    if (flush == DiskFlush::On) file_io::flushFolder(places.folder);
}

}  // namespace

int FindDataFilePlaces(const Program& program, DataFilePlaces& places) {
    if (int e = file_io::resolveLinks(program.dataDir / kDataFileName, places.data)) return e;
    places.folder = places.data.parent_path();
    if (places.folder.empty()) places.folder = ".";
    places.temp = places.folder / kTempFileName;
    return 0;
}

void DataFile(Program& program, DataFileMode mode) { DataFile(program, mode, DiskFlush::On); }

void DataFile(Program& program, DataFileMode mode, DiskFlush flush) {
    switch (mode) {
        case DataFileMode::Get:
            get(program);
            return;
        case DataFileMode::Put:
            put(program, flush);
            return;
    }
}

}  // namespace core

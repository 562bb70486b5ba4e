// The data file "FUSENBAN.DAT": the memos in use as 256-byte records, saved through the temporary
// file "~FUSENBA.TMP" so that a save cut off half-way leaves the previous data behind.
#pragma once

#include <filesystem>

namespace core {

class Program;

inline constexpr const char* kDataFileName = "FUSENBAN.DAT";
inline constexpr const char* kTempFileName = "~FUSENBA.TMP";
inline constexpr const char* kLogFileName = "FUSENBAN.LOG";
// Held locked by the program that uses the folder's memos, so that a second one (another display,
// another machine on a shared home folder) leaves them alone.
inline constexpr const char* kFolderLockName = "FUSENBAN.LCK";

// Whether a save waits until the new file is on the disk before it drops the previous one. The
// program always saves with On; Off exists only to measure what the flush costs.
enum class DiskFlush { On, Off };

enum class DataFileMode {
    Get,  // the design's "GET"
    Put,  // the design's "PUT"
};

// Get: fills the memo table from the data file (a missing file is created empty). Whole records
// fill slots 0, 1, 2 … in file order, at most 30; a short last record is ignored; records are
// taken unchecked, so one whose InUse is not 1 is loaded but counts as free.
// Put: writes every record whose InUse is 1, in index order, through the safe save:
// data file → temporary file, new data file written and flushed, temporary file deleted.
// Any failure shows the file error with the failed call's errno and "FUSENBAN.DAT" and ends the
// program at once; a save cut off after the first step leaves the temporary file for the
// recovery check at the next start.
// A data file that is a symbolic link is saved through the link: the temporary file and the
// renames lie beside the file it leads to, and the link stays.
void DataFile(Program& program, DataFileMode mode);
void DataFile(Program& program, DataFileMode mode, DiskFlush flush);

// Where a save works: the data file (the end of its links, when it is one), and the temporary
// file in the folder beside it. The save and the recovery check share it.
struct DataFilePlaces {
    std::filesystem::path data, temp, folder;
};
// 0, or the errno of a link that cannot be followed.
int FindDataFilePlaces(const Program& program, DataFilePlaces& places);

}  // namespace core

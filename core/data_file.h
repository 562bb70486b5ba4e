// The data file "FUSENBAN.DAT": the memos in use as 256-byte records. A save writes the new file
// completely under a temporary name of its own and puts it in place with one rename, so the data
// file on disk is always a whole file, the previous one or the new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/memo_record.h"

namespace core {

class Program;

inline constexpr const char* kDataFileName = "FUSENBAN.DAT";
// The temporary file of saves made before the save by rename: found at start-up, it means such a
// save was cut off and holds the data before it. This program never writes it.
inline constexpr const char* kTempFileName = "~FUSENBA.TMP";
// Where a save writes the new file before the rename. It starts with a dot and keeps a fixed
// prefix and suffix, so that a folder synchronised between machines can leave it out with one
// ignore pattern (".FUSENBAN-*.tmp"), and no start-up takes it for a save cut off.
inline constexpr const char* kSaveTempName = ".FUSENBAN-SAVE.tmp";
inline constexpr const char* kLogFileName = "FUSENBAN.LOG";
// Held locked by the program that uses the folder's memos, so that a second one (another display,
// another machine on a shared home folder) leaves them alone.
inline constexpr const char* kFolderLockName = "FUSENBAN.LCK";

// Whether a save waits until the new file is on the disk before it replaces the previous one. The
// program always saves with On; Off exists only to measure what the flush costs.
enum class DiskFlush { On, Off };

enum class DataFileMode {
    Get,  // the design's "GET"
    Put,  // the design's "PUT"
};

// Get: fills the memo table from the data file (a missing file is created empty). Whole records
// fill slots 0, 1, 2 … in file order, at most 30; a short last record is ignored; a record whose
// InUse is not 1 counts as free. A file that holds more than that (a short last record, more than
// 30 records, records neither in use nor free) is kept as it was under a name of its own beside it
// before anything is saved, and the user is told what was not loaded and where the file is; the
// slots of records neither in use nor free are then made free, so that new memos find room.
// A failing read shows the file error and ends the program.
// Put: writes every record whose InUse is 1, in index order (see SaveDataFile). A failure shows the
// file error once (not again while the same failure repeats) and leaves the memos in memory for
// the next save. True when the memos are on disk (written, or the data file read again because it
// was changed outside and the table held nothing unsaved).
bool DataFile(Program& program, DataFileMode mode);
bool DataFile(Program& program, DataFileMode mode, DiskFlush flush);

// The save without its failure report: 0, or the errno of the step that failed, with nothing on
// disk changed. The new file takes the permission bits of the file it replaces (0600 for a new
// one); a file with no write permission for anyone is left alone (EROFS). A data folder that has
// gone is made again (0700). A data file changed outside since the program last read or wrote it
// goes through FollowDataFileOnDisk first.
int SaveDataFile(Program& program, DiskFlush flush = DiskFlush::On);

// The save at the end of the program: while it fails, asks whether to try again or to end without
// saving (the changes since the last save are lost then). Never ends without a word.
void SaveDataFileBeforeExit(Program& program);

// What FollowDataFileOnDisk found and did.
enum class OnDiskChange {
    None,      // the data file is the one last read or written (or there is none)
    Reloaded,  // it was changed outside and the table held nothing unsaved: read again, MemoRedraw set
    KeptBoth,  // changed on both sides: the other file is kept under a name of its own, and the
               // user told where; the table is to be saved
};
// Compares the data file with the one the program last read or wrote (device, inode, size,
// modification time; the bytes when those differ). A save runs it first; so can anything that
// learns of a change while the program idles. `error` is set when the other file could not be
// kept (KeptBoth is not returned then, and nothing must be saved over it).
OnDiskChange FollowDataFileOnDisk(Program& program, int& error);

// The record of `slot` as a save writes it: a memo pulled onto this machine's screens, and not
// moved since, keeps its stored place (see PulledPlace).
MemoRecord StoredForm(const Program& program, int slot);
// The window of `slot` had to be moved from (fromLeft, fromTop) to the place its record now holds
// to lie on a screen; nothing when the two are the same.
void NotePulledPlace(Program& program, int slot, std::int32_t fromLeft, std::int32_t fromTop);

// Where a save works: the data file (the end of its links, when it is one), the temporary file of
// the older saves and that of this one, in the folder beside it. Save and recovery check share it.
struct DataFilePlaces {
    std::filesystem::path data, temp, saveTemp, folder;
};
// 0, or the errno of a link that cannot be followed.
int FindDataFilePlaces(const Program& program, DataFilePlaces& places);

}  // namespace core

// What the program knows of the data file on disk since it last read or wrote it, so that a file
// replaced behind its back (a backup put back, a synchronised copy) is noticed before a save
// overwrites it.
#pragma once

#include <sys/types.h>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "core/memo_record.h"

namespace core {

struct DataFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const DataFileIdentity&) const = default;
};

// A memo shown somewhere other than its stored place because its place lies off this machine's
// screens (placed on a larger screen of another machine that shares the data folder). The record
// holds the place it is shown at; until the user moves it, a save writes the stored place, so
// that this machine does not move the memo on the other one.
struct PulledPlace {
    std::int32_t storedLeft = 0, storedTop = 0;
    std::int32_t shownLeft = 0, shownTop = 0;
};

struct DataFileState {
    bool known = false;         // false until the first read or write of this run
    DataFileIdentity identity;  // of the file last read or written
    bool fileBytesHeld = false;
    std::string fileBytes;   // its bytes, for when the identity alone leaves doubt
    std::string tableBytes;  // the memo table as it was then, encoded as a save writes it
    int shownError = 0;      // the save failure last reported, so it is not repeated at every tick
    std::array<std::optional<PulledPlace>, kMemoSlots> pulled;  // by slot
    std::set<std::string> conflictCopiesTold;  // conflict copies of a synchronising program named to the user
};

}  // namespace core

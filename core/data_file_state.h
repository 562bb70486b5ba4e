// What the program knows of the data file on disk since it last read or wrote it, so that a file
// replaced behind its back (a backup put back, a synchronised copy) is noticed before a save
// overwrites it.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <string>

namespace core {

struct DataFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const DataFileIdentity&) const = default;
};

struct DataFileState {
    bool known = false;         // false until the first read or write of this run
    DataFileIdentity identity;  // of the file last read or written
    bool fileBytesHeld = false;
    std::string fileBytes;   // its bytes, for when the identity alone leaves doubt
    std::string tableBytes;  // the memo table as it was then, encoded as a save writes it
    int shownError = 0;      // the save failure last reported, so it is not repeated at every tick
};

}  // namespace core

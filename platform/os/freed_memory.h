// Memory the program has freed, handed back to the system. The C library keeps freed blocks for
// later allocations, and a window that held many small ones (the editor's phrase lists) leaves the
// process that much larger for the rest of a run that lasts all day.
#pragma once

namespace platform {

void GiveBackFreedMemory();

}  // namespace platform

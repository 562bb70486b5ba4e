// What the program says about a file of the user's that it will not read: something that is no
// regular file (a FIFO, a device, a folder) or one far larger than any such file of the program.
#pragma once

#include <cstddef>
#include <string>

namespace core {

class Program;

// Whether `errorNumber`, as file_io::readAll gives it, is such a refusal (EINVAL, EISDIR, EFBIG).
bool IsRefusedFile(int errorNumber);

// Shows, with an exclamation icon, that `shownName` was not read and why (for EFBIG with the bound
// `limitBytes`), followed by `consequence` (what the program does instead). Nothing for any other
// error number; true when it showed the message.
bool ShowRefusedFile(Program& program, const std::string& shownName, int errorNumber, std::size_t limitBytes,
                     const std::string& consequence);

}  // namespace core

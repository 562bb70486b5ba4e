// A data file the program will not write over as it is (damaged, foreign, or changed outside),
// kept beside it under a name of its own.
#pragma once

#include <filesystem>

namespace core {

class Program;

// Keeps `file` as "FUSENBAN-<date>-<time>.DAT" in its folder (with "-2", "-3" … when that name is
// taken: an earlier copy is never overwritten), 0600. A copy of the bytes, not a second name of
// the same file: a program that writes the data file in place would change that one too.
// 0 and `kept`, or the errno.
int KeepCopy(const Program& program, const std::filesystem::path& file, std::filesystem::path& kept);

}  // namespace core

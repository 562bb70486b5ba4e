// The folder the memos live in, entered before anything opens a file.
#pragma once

#include <filesystem>
#include <optional>

#include "core/program.h"

namespace app {

// Enters the data folder of this run (core::EnterDataDirectory) and returns it. When it cannot
// be had, the file error is shown and nothing is returned: the program then ends, as it does on
// any failure of its data file.
std::optional<std::filesystem::path> EnterDataFolder(core::Program& program, const std::filesystem::path& programDir);

}  // namespace app

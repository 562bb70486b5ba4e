/*
 * Enters the data folder through core and turns a failure into a file error shown to the user and
 * an empty result.
 */
#include "app/data_folder.h"

#include "core/file_error.h"
#include "core/paths.h"
#include "sjis/sjis.h"

namespace app {

std::optional<std::filesystem::path> EnterDataFolder(core::Program& program, const std::filesystem::path& programDir) {
    std::error_code ec;
    std::filesystem::path dir = core::EnterDataDirectory(programDir, ec);
    if (!ec) return dir;
    std::filesystem::path wanted = core::UserDataDirectory();
    // With no user data folder known, the message still names a place.
    const std::string name = wanted.empty() ? std::string("~/.local/share/fusenban") : wanted.string();
    core::ShowFileError(program, sjis::fromUtf8Lossy(name), ec.value());
    return std::nullopt;
}

}  // namespace app

/*
 * Brings the program into line with a data folder that other machines also change.
 * FollowDataFolder settles the data file first and then lists the conflict copies in the folder,
 * recognised by the pattern of their names. The set program.dataFile.conflictCopiesTold carries
 * over between calls, and a name in it is left out of the next message.
 */
#include "core/synced_folder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/data_file.h"
#include "core/message_box.h"
#include "core/program.h"
#include "core/title.h"
#include "sjis/sjis.h"

namespace core {

namespace {

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The conflict copies in the data file's folder that the user has not been told of, sorted.
std::vector<std::string> untoldConflictCopies(const Program& program) {
    std::vector<std::string> names;
    DataFilePlaces places;
    if (FindDataFilePlaces(program, places) != 0) return names;
    std::error_code ec;
    // The error-code forms keep an unreadable folder from throwing: the loop ends and the names
    // found so far are still used.
    for (std::filesystem::directory_iterator it(places.folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsSyncConflictCopy(name) && !program.dataFile.conflictCopiesTold.count(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void tellConflictCopies(Program& program) {
    const std::vector<std::string> names = untoldConflictCopies(program);
    if (names.empty()) return;
    const std::string& br = program.shared.lineBreak;
    std::string text =
        sjis::lit("ほかのパソコンと同時に変更されたため、同期ソフトが次のファイルを別に残しました。") + br;
    for (const std::string& name : names) {
        text += sjis::fromUtf8Lossy(name) + br;
        // The set takes the name as read from the folder, the form it is later compared in, not
        // the converted text. It is filled before the box opens, so a call arriving meanwhile
        // would find nothing new to tell.
        program.dataFile.conflictCopiesTold.insert(name);
    }
    text += sjis::lit("中のメモを使うには、ﾌｾﾝﾊﾞﾝ を終了し、今の FUSENBAN.DAT を別の名前で残してから、") + br +
            sjis::lit("そのファイルの名前を FUSENBAN.DAT に変えてください (ヘルプの「複数のパソコンで使う」)。");
    program.services.messages->show(ProgramTitle(), text, MsgIcon::Exclamation, MsgButtons::Ok);
}

}  // namespace

bool IsSyncConflictCopy(std::string_view name) {
    // FUSENBAN.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.DAT
    constexpr std::string_view prefix = "FUSENBAN.sync-conflict-";
    if (!name.starts_with(prefix)) return false;
    std::string_view rest = name.substr(prefix.size());
    if (!rest.ends_with(".DAT") && !rest.ends_with(".LOG")) return false;
    rest.remove_suffix(4);
    // The length test comes first and keeps the fixed positions within the text. In
    // "20240131-101530-ABC" the date fills 0 to 7, the hyphens stand at 8 and 15, the time fills 9
    // to 14 and the device starts at 16. Digits are checked, not whether they make a real date.
    if (rest.size() < 17 || !allDigits(rest.substr(0, 8)) || rest[8] != '-' || !allDigits(rest.substr(9, 6)) ||
        rest[15] != '-')
        return false;
    return rest.size() > 16;  // a device id follows
}

bool IsFollowedFileName(std::string_view name) { return name == kDataFileName || IsSyncConflictCopy(name); }

FolderFollow FollowDataFolder(Program& program) {
    int error = 0;
    FolderFollow result = FolderFollow::Nothing;
    switch (FollowDataFileOnDisk(program, error)) {
        // No change and a failure arrive as the same value; the error number tells them apart.
        case OnDiskChange::None:
            result = error ? FolderFollow::Failed : FolderFollow::Nothing;
            break;
        case OnDiskChange::Reloaded:
            result = FolderFollow::Reloaded;
            break;
        case OnDiskChange::KeptBoth:
            // The other file is safe beside it; the memos of this machine go out now, so that the
            // other machine receives them too instead of at this one's exit.
            if (DataFile(program, DataFileMode::Put)) program.shared.dataChanged = 0;
            // The result is the same when the write above fails, but dataChanged then stays set
            // and the memos still count as unsaved.
            result = FolderFollow::KeptBoth;
            break;
    }
    tellConflictCopies(program);
    return result;
}

}  // namespace core

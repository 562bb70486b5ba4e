/*
 * Words the message for a file that was deliberately not read, and leaves other read errors to the
 * caller through the false result.
 */
#include "core/file_refusal.h"

#include <cerrno>

#include "core/program.h"
#include "core/title.h"
#include "sjis/sjis.h"

namespace core {

bool IsRefusedFile(int errorNumber) { return errorNumber == EINVAL || errorNumber == EISDIR || errorNumber == EFBIG; }

bool ShowRefusedFile(Program& program, const std::string& shownName, int errorNumber, std::size_t limitBytes,
                     const std::string& consequence) {
    // Must come first: the choice below would call any number other than EFBIG a non-regular file.
    if (!IsRefusedFile(errorNumber)) return false;
    static const std::string notAFile =
        sjis::lit(" は通常のファイルではない（FIFO、デバイス、フォルダなど）ため、読み込みませんでした。");
    static const std::string tooLargeHead = sjis::lit(" は大きすぎる（上限 ");
    static const std::string tooLargeTail = sjis::lit(" MB）ため、読み込みませんでした。");
    // The shift gives whole megabytes, rounded down: 16777216 shows as 16, and a limit under
    // 1048576 would show as 0.
    const std::string why =
        errorNumber == EFBIG ? tooLargeHead + std::to_string(limitBytes >> 20) + tooLargeTail : notAFile;
    program.services.messages->show(ProgramTitle(), shownName + why + "\r\n" + consequence, MsgIcon::Exclamation,
                                    MsgButtons::Ok);
    return true;
}

}  // namespace core

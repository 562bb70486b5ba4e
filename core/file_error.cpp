#include "core/file_error.h"

#include "core/program.h"
#include "sjis/sjis.h"

namespace core {

void ShowFileError(Program& program, const std::string& fileName, int errorNumber) {
    static const std::string caption = sjis::lit("ﾌｾﾝﾊﾞﾝ");
    const std::string text = "I/O Error (" + std::to_string(errorNumber) + ") " + fileName;
    program.services.messages->show(caption, text, core::MsgIcon::Stop, core::MsgButtons::Ok);
}

}  // namespace core

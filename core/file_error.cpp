/*
 * Joins the error number and file name into one line and shows it through the program's message
 * service.
 */
#include "core/file_error.h"

#include "core/program.h"
#include "core/title.h"
#include "sjis/sjis.h"

namespace core {

void ShowFileError(Program& program, const std::string& fileName, int errorNumber) {
    const std::string text = "I/O Error (" + std::to_string(errorNumber) + ") " + fileName;
    program.services.messages->show(ProgramTitle(), text, core::MsgIcon::Stop, core::MsgButtons::Ok);
}

}  // namespace core

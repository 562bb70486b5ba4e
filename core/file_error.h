// The message every file operation shows when a call on its file fails.
#pragma once

#include <string>

namespace core {

class Program;

// "I/O Error (" + errorNumber + ") " + fileName, then a line with the cause in plain words and what
// the user can do about it. The number is the errno of the failed call, so that different failures
// show different numbers.
std::string FileErrorText(const Program& program, const std::string& fileName, int errorNumber);

// FileErrorText in a message box: stop icon, OK, caption "ﾌｾﾝﾊﾞﾝ". Only reports: what happens next
// is the caller's business.
void ShowFileError(Program& program, const std::string& fileName, int errorNumber);

}  // namespace core

// The message every file operation shows when a call on its file fails.
#pragma once

#include <string>

namespace core {

class Program;

// "I/O Error (" + errorNumber + ") " + fileName, stop icon, OK, caption "ﾌｾﾝﾊﾞﾝ". The number is the
// errno of the failed call, so that different failures show different numbers. Only reports: what
// happens next is the caller's business.
void ShowFileError(Program& program, const std::string& fileName, int errorNumber);

}  // namespace core

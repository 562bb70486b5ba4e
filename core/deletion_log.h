// The deletion log "FUSENBAN.LOG": the texts of memos deleted with logging, appended as Shift-JIS
// lines ended by CR LF. The program never reads it.
#pragma once

#include <string>

namespace core {

class Program;

// Appends one entry: "*** 削除日付：" + TimeStamp + " ***", the memo's display text (which may hold
// line breaks of its own), and an empty line. The file is created when missing. A failure shows
// the file error naming "FUSENBAN.LOG" and returns: the deletion itself goes ahead.
void WriteDeletionLog(Program& program, const std::string& displayText);

}  // namespace core

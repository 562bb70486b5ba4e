// The deletion log "FUSENBAN.LOG": the texts of memos deleted with logging, appended as Shift-JIS
// lines ended by CR LF. The program never reads it.
#pragma once

#include <string>

namespace core {

class Program;

// Appends one entry: "*** 削除日付：" + TimeStamp + " ***", the memo's display text (which may hold
// line breaks of its own), and an empty line. The file is created when missing, readable by its
// owner alone (it holds the texts of memos). The entry goes out in one write and reaches the
// disk before the call returns; a write that stops short (a full disk) is cut off again, so the
// log never holds half an entry.
// A log that is a symbolic link is written through only when it leads to a deletion log (or an
// empty file): see core/link_target.h.
// True when the entry is in the log. A failure shows the file error naming "FUSENBAN.LOG" and
// gives false: the memo must then stay, since its text would exist nowhere else.
// "*** 削除日付：" in Shift-JIS, the start of every entry.
const std::string& DeletionLogEntryHead();

[[nodiscard]] bool WriteDeletionLog(Program& program, const std::string& displayText);

}  // namespace core

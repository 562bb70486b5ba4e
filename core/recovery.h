// The check at start-up for a save that did not finish.
#pragma once

namespace core {

class Program;

// When "~FUSENBA.TMP" exists, the last save was cut off and the file holds the data before it.
// Asks whether to restore it ("データ異常", Yes/No, stop icon).
// Something else by that name (a folder, a pipe, a link that leads nowhere) is no data: it is
// reported with the file error naming "FUSENBAN.DAT", nothing is asked, deleted or renamed, and the
// program ends. A data file that is a link is restored through it: the temporary file is looked
// for beside the file the link leads to.
// Yes: the data file, if any, is deleted and the temporary file becomes the data file; a failing
// delete or rename shows the file error naming "FUSENBAN.DAT" and ends the program.
// No: the program ends at once and nothing on disk changes, so the question comes again next time.
// Returns when there was nothing to recover or the data was restored.
void RecoveryCheck(Program& program);

}  // namespace core

// The check at start-up for a save that did not finish.
#pragma once

namespace core {

class Program;

// When "~FUSENBA.TMP" exists, the last save was cut off and the file holds the data before it.
// Asks whether to restore it ("データ異常", Yes/No, stop icon).
// Yes: the data file, if any, is deleted and the temporary file becomes the data file; a failing
// delete or rename shows the file error naming "FUSENBAN.DAT" and ends the program.
// No: the program ends at once and nothing on disk changes, so the question comes again next time.
// Returns when there was nothing to recover or the data was restored.
void RecoveryCheck(Program& program);

}  // namespace core

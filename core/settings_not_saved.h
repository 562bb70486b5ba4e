// What the program says when a setting the user chose could not be written to the settings file (a
// full disk, a read-only file): it is in use for this run, and the user knows it will not last.
// Said by the settings dialogs' OK, the editor's options and the bar menu's switches.
#pragma once

#include "core/program.h"

namespace core {

void ReportSettingsNotSaved(Program& program);

}  // namespace core

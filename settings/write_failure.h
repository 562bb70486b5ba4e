// What OK of a settings dialog says when the settings file could not be written (a full disk, a
// read-only file): the settings are in use for this run, and the user knows they will not last.
#pragma once

#include "core/program.h"

namespace settings {

void ReportSettingsNotSaved(core::Program& program);

}  // namespace settings

// Showing a dialog modally while the run knows that a dialog is open.
#pragma once

#include <QDialog>

#include "core/modal_scope.h"
#include "core/program.h"

namespace platform {

// Shows the dialog modally and returns its result (QDialog::Accepted or Rejected) when it has
// closed; the dialog-open flag is set meanwhile and cleared on every way out.
int ShowModal(core::Program& program, QDialog& dialog);

}  // namespace platform

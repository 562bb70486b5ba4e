/*
 * Holds a ModalScope until exec() returns, even by an exception.
 */
#include "forms/modal.h"

namespace platform {

int ShowModal(core::Program& program, QDialog& dialog) {
    core::ModalScope open(program);
    return dialog.exec();
}

}  // namespace platform

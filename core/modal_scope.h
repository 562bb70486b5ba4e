// The dialog-open flag for the time a modal dialog is shown: set when the scope begins and put
// back when it ends, however it ends (the dialog closes, a handler throws, a dialog opened from
// the dialog closes first). Put back, not cleared: a dialog opened from another leaves the flag
// set for the one still open.
#pragma once

#include <cstdint>

#include "core/program.h"

namespace core {

class ModalScope {
public:
    explicit ModalScope(Program& program) : flag_(program.shared.dialogOpen), before_(flag_) { flag_ = 1; }
    ~ModalScope() { flag_ = before_; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    std::int16_t& flag_;
    std::int16_t before_;
};

}  // namespace core

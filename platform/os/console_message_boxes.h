// Messages for a program that has lost its display: a message box can no longer be shown, so the
// text goes to the error output (in UTF-8) and nobody answers.
#pragma once

#include <cstdio>

#include "core/message_box.h"

namespace platform {

class ConsoleMessageBoxes final : public core::MessageBoxes {
public:
    explicit ConsoleMessageBoxes(std::FILE* out = stderr) : out_(out) {}
    // "caption: text" on a line of its own; the answer is core::UnansweredAnswer.
    core::MsgAnswer show(const std::string& caption, const std::string& text, core::MsgIcon icon,
                         core::MsgButtons buttons) override;

private:
    std::FILE* out_;
};

}  // namespace platform

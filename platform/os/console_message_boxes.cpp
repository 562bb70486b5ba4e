/*
 * Turns a message box into UTF-8 text on a stream and returns an answer without waiting for
 * anyone.
 */
#include "platform/os/console_message_boxes.h"

#include "sjis/sjis.h"

namespace platform {

core::MsgAnswer ConsoleMessageBoxes::show(const std::string& caption, const std::string& text, core::MsgIcon,
                                          core::MsgButtons buttons) {
    const std::string line = sjis::toUtf8(caption) + ": " + sjis::toUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), out_);
    // Gets the text out at once even when out_ is buffered.
    std::fflush(out_);
    return core::UnansweredAnswer(buttons);
}

}  // namespace platform

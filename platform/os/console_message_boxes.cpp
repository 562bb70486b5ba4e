#include "platform/os/console_message_boxes.h"

#include "sjis/sjis.h"

namespace platform {

core::MsgAnswer ConsoleMessageBoxes::show(const std::string& caption, const std::string& text, core::MsgIcon,
                                          core::MsgButtons buttons) {
    const std::string line = sjis::toUtf8(caption) + ": " + sjis::toUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
    switch (buttons) {
        case core::MsgButtons::Ok:
            return core::MsgAnswer::Ok;
        case core::MsgButtons::OkCancel:
            return core::MsgAnswer::Cancel;
        case core::MsgButtons::YesNo:
            return core::MsgAnswer::No;
    }
    return core::MsgAnswer::Cancel;
}

}  // namespace platform

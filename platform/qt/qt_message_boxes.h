// Message boxes on QMessageBox: the program's texts in Shift-JIS, Qt's standard buttons (in
// Japanese once the application has loaded Qt's translation).
#pragma once

#include "core/message_box.h"

class QMessageBox;

namespace platform {

class QtMessageBoxes final : public core::MessageBoxes {
public:
    core::MsgAnswer show(const std::string& caption, const std::string& text, core::MsgIcon icon,
                         core::MsgButtons buttons) override;
    core::MsgAnswer showUtf8(const std::string& caption, const std::string& utf8Text, core::MsgIcon icon,
                             core::MsgButtons buttons) override;
};

// Builds the box without showing it (the answer is read from the button that closed it).
void SetUpMessageBox(QMessageBox& box, const std::string& caption, const std::string& text, core::MsgIcon icon,
                     core::MsgButtons buttons);
core::MsgAnswer AnswerOf(int standardButton, core::MsgButtons buttons);

}  // namespace platform

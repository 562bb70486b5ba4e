/*
 * Converts recorded texts to UTF-8 on request and answers scripted boxes at once, without waiting
 * for a user.
 */
#include "platform/message_box.h"

#include "core/sjis.h"

namespace platform {

std::string ShownMessage::captionUtf8() const { return sjis::toUtf8(caption); }
std::string ShownMessage::textUtf8() const { return sjis::toUtf8(text); }

MsgAnswer ScriptedMessageBoxes::show(const std::string& caption, const std::string& text, MsgIcon icon,
                                     MsgButtons buttons) {
    shown_.push_back({caption, text, icon, buttons});
    // A queued answer is returned unchecked: a queued Cancel answers even a YesNo box.
    if (!answers_.empty()) {
        MsgAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

}  // namespace platform

// Message boxes. Every text is Shift-JIS, as the program holds it; the window system side converts.
// Tests install a ScriptedMessageBoxes that records what was shown and gives scripted answers.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace platform {

enum class MsgIcon { None, Stop, Exclamation };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgAnswer show(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;
};

struct ShownMessage {
    std::string caption;  // Shift-JIS
    std::string text;     // Shift-JIS
    MsgIcon icon;
    MsgButtons buttons;
    std::string captionUtf8() const;
    std::string textUtf8() const;
};

class ScriptedMessageBoxes final : public MessageBoxes {
public:
    MsgAnswer show(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    // Answers are used in order; when none is left the first button of the box is the answer.
    void answerNext(MsgAnswer a) { answers_.push_back(a); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    void clear() {
        shown_.clear();
        answers_.clear();
    }

private:
    std::deque<MsgAnswer> answers_;
    std::vector<ShownMessage> shown_;
};

}  // namespace platform

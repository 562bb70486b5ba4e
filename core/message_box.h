// Message boxes. Every text is Shift-JIS, as the program holds it; the window system side converts.
#pragma once

#include <string>
#include <string_view>

namespace core {

enum class MsgIcon { None, Stop, Exclamation };
// Enter answers Ok, Cancel (an OK/Cancel question guards a loss) and Yes.
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The answer of a box that nobody answered (closed by the window manager, or no display to show
// it on): the one that changes nothing. OK where there is only OK, otherwise Cancel or No: every
// question of the program asks before it changes something.
MsgAnswer UnansweredAnswer(MsgButtons buttons);

// The UTF-8 text in Shift-JIS, less the characters it cannot hold.
std::string HeldPart(std::string_view utf8);

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgAnswer show(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;
    // A message that names characters Shift-JIS cannot hold (a character the program refuses), so
    // its text is UTF-8. Boxes that show Shift-JIS only get the text without those characters.
    virtual MsgAnswer showUtf8(const std::string& caption, const std::string& utf8Text, MsgIcon icon,
                               MsgButtons buttons);
};

}  // namespace core

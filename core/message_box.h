// Message boxes. Every text is Shift-JIS, as the program holds it; the window system side converts.
#pragma once

#include <string>

namespace core {

enum class MsgIcon { None, Stop, Exclamation };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgAnswer show(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;
};

}  // namespace core

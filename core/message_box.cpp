/*
 * Holds the fallbacks for message boxes: the answer when nobody gives one, and the cut to
 * Shift-JIS for boxes that show nothing else.
 */
#include "core/message_box.h"

#include "sjis/reading.h"
#include "sjis/sjis.h"

namespace core {

MsgAnswer UnansweredAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::OkCancel:
            return MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
    }
    return MsgAnswer::Cancel;
}

std::string HeldPart(std::string_view utf8) {
    if (auto whole = sjis::fromUtf8(utf8)) return *whole;
    std::string out;
    // Reached only when the text does not convert whole; each character is then tried alone and
    // dropped if it fails.
    for (char32_t c : sjis::codePoints(utf8).value_or(std::u32string()))
        if (auto one = sjis::fromUtf8(sjis::utf8Of(c))) out += *one;
    return out;
}

MsgAnswer MessageBoxes::showUtf8(const std::string& caption, const std::string& utf8Text, MsgIcon icon,
                                 MsgButtons buttons) {
    return show(caption, HeldPart(utf8Text), icon, buttons);
}

}  // namespace core

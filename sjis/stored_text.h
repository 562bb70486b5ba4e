// A stored text opened for editing, and the bytes to store once it is edited.
//
// Converting an edited text anew could change bytes the user never touched: code page 932 has 398
// codes that read as a character whose own code is another one (the NEC row 13 signs 87 90 to
// 87 9C, the NEC-selected IBM extensions ED 40 to EE FC, some of FA to FC), and a line break may
// be stored as CR LF, a lone CR or a lone LF. So every character the user left as it was keeps the
// bytes it was stored with; only what was typed, pasted or inserted is converted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sjis/reading.h"

namespace sjis {

class StoredText {
public:
    explicit StoredText(std::string_view bytes = {}, Reading reading = Reading::Memo);

    // The text as a text box shows it, in UTF-8: read as `reading` says, each line break one LF.
    const std::string& shownUtf8() const { return shown_; }

    // The bytes to store for the edited text (UTF-8, line breaks as LF): the characters kept from
    // the shown text keep their stored bytes, new ones are converted (a new line break is CR LF).
    // Nothing when a new character cannot be held or the text is not UTF-8.
    std::optional<std::string> bytesFor(std::string_view editedUtf8) const;

private:
    struct Unit {
        char32_t shown;
        std::string bytes;
    };
    std::vector<Unit> units_;
    std::string shown_;
};

}  // namespace sjis

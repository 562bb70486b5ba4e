// Which encoding a text file that the user writes by hand is in: Shift-JIS as the old system
// wrote it, or UTF-8 as an editor of today saves it.
//
// Many short Shift-JIS texts are valid UTF-8 as well: two half-width katakana of the ranges C2 to
// DF and A1 to BF read as one character of UTF-8 ("ﾊｲ", CA B2, reads as U+02B2). So when both
// readings are possible, the one that reads more like Japanese text wins.
#pragma once

#include <string_view>

namespace sjis {

enum class TextEncoding {
    ShiftJis,
    Utf8,
};

// UTF-8 when the text begins with the byte-order mark; otherwise the reading that is possible, and
// when both are (every text of plain ASCII is), the one whose characters belong to Japanese text
// more, UTF-8 on a tie. Plain ASCII is Shift-JIS: it reads the same either way.
TextEncoding detectEncoding(std::string_view bytes);

}  // namespace sjis

// Where a program text meets Qt: Shift-JIS to QString and back, and memo texts as the memo
// windows, the clipboard and the editor show them. Those show byte 5C as the yen sign, as the
// Japanese fonts of the old system drew it; and a text opened for editing keeps the stored bytes
// of every character the user leaves alone.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "sjis/reading.h"
#include "sjis/stored_text.h"

namespace platform {

QString toQt(std::string_view sjisText);
// Nothing when the text holds a character Shift-JIS cannot store.
std::optional<std::string> fromQt(const QString& text);

// A memo text (Shift-JIS) as the memo windows show it.
QString memoToQt(std::string_view sjisMemoText);

// A stored text opened in a text box. Put shown() into the box with SjisGuard::load; at the end,
// bytesFor(the box's text) gives the bytes to store.
class StoredText {
public:
    explicit StoredText(std::string_view storedBytes = {}, sjis::Reading reading = sjis::Reading::Memo);

    // What the text box shows (line breaks as the box holds them, one LF each).
    const QString& shown() const { return shown_; }

    // The bytes to store for the box's text: what the user left alone keeps its stored bytes, what
    // was typed, pasted or inserted is converted (a new line break is CR LF). Nothing when the box
    // holds a character Shift-JIS cannot hold, which the box's guard does not let in.
    std::optional<std::string> bytesFor(const QString& boxText) const;

private:
    sjis::StoredText text_;
    QString shown_;
};

}  // namespace platform

// The memo text as the editor's text box holds it: the stored Shift-JIS bytes shown as Qt text
// (one LF a line break), and the bytes to store for what the box holds after editing.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

class MemoText {
public:
    explicit MemoText(std::string_view storedBytes = {});

    // The stored text as the box shows it.
    const QString& shown() const { return shown_; }

    // The bytes to store for the box's text; nothing when it holds a character Shift-JIS cannot.
    std::optional<std::string> bytesFor(const QString& boxText) const;

    // A text of the program (a phrase, a date, the time stamp) as the box takes it.
    static QString boxForm(std::string_view sjisText);

private:
    std::string stored_;
    QString shown_;
};

}  // namespace editor

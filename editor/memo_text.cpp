/*
 * Converts memo text between Shift-JIS with CR LF line breaks and the box's Qt text with bare LF.
 */
#include "editor/memo_text.h"

#include "platform/qt_text.h"

namespace editor {

MemoText::MemoText(std::string_view storedBytes) : stored_(storedBytes), shown_(boxForm(storedBytes)) {}

std::optional<std::string> MemoText::bytesFor(const QString& boxText) const {
    QString t = boxText;
    t.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return platform::fromQt(t);
}

QString MemoText::boxForm(std::string_view sjisText) {
    QString t = platform::toQt(sjisText);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Lone CRs come second; done first, this would turn each CR LF into two breaks.
    t.replace(QChar(u'\r'), QChar(u'\n'));
    return t;
}

}  // namespace editor

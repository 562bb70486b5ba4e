/*
 * Converts between Shift-JIS and QString by way of UTF-8, leaving the character rules to the sjis
 * functions. StoredText keeps the stored text beside its shown form, so bytesFor can work from
 * both.
 */
#include "platform/qt/qt_text.h"

#include "sjis/sjis.h"

namespace platform {

QString toQt(std::string_view sjisText) { return QString::fromStdString(sjis::toUtf8(sjisText)); }

std::optional<std::string> fromQt(const QString& text) { return sjis::fromUtf8(text.toStdString()); }

QString memoToQt(std::string_view sjisMemoText) {
    return QString::fromStdString(sjis::readUtf8(sjisMemoText, sjis::Reading::Memo));
}

StoredText::StoredText(std::string_view storedBytes, sjis::Reading reading)
    : text_(storedBytes, reading), shown_(QString::fromStdString(text_.shownUtf8())) {}

std::optional<std::string> StoredText::bytesFor(const QString& boxText) const {
    // A QPlainTextEdit holds each line break as LF already; a QString from elsewhere may not.
    QString text = boxText;
    // The pair goes first: replacing the lone CR before it would turn one CR LF into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar(0x2029), u'\n');
    text.replace(QChar(0x2028), u'\n');
    return text_.bytesFor(text.toStdString());
}

}  // namespace platform

#include "platform/qt/qt_text.h"

#include "sjis/sjis.h"

namespace platform {

QString toQt(std::string_view sjisText) { return QString::fromStdString(sjis::toUtf8(sjisText)); }

std::optional<std::string> fromQt(const QString& text) { return sjis::fromUtf8(text.toStdString()); }

}  // namespace platform

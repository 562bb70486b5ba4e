// Where a program text meets Qt: Shift-JIS to QString and back.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

QString toQt(std::string_view sjisText);
// Nothing when the text holds a character Shift-JIS cannot store.
std::optional<std::string> fromQt(const QString& text);

}  // namespace platform

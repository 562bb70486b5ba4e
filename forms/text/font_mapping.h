// Fonts of the memos and the bar. The settings name the classic Japanese Windows fonts
// ("ＭＳ ゴシック" and its relatives), which a Linux desktop does not have: they are drawn with the
// best installed Japanese font of the same kind, while the stored name stays as it is.
#pragma once

#include <QFont>
#include <QString>
#include <string>

namespace forms {

constexpr int kMinDrawnPointSize = 1;
constexpr int kMaxDrawnPointSize = 200;

// System: the bold proportional face that old Japanese Windows drew dialog texts with.
enum class FontKind { None, Gothic, PGothic, Mincho, PMincho, UIGothic, System };

// The kind of a classic name ("ＭＳ ゴシック", "MS Gothic", "ＭＳ Ｐ明朝", "MS UI Gothic", "System", …;
// blanks, full-width or half-width letters and case do not matter); None for any other name.
FontKind classicFontKind(const QString& family);

// The installed family that draws `family`: for a classic name the first installed of its
// kind's substitutes (IPA fonts first, then Noto CJK JP), otherwise `family` itself.
QString drawnFamily(const QString& family);

// A point size from a record, limited to kMinDrawnPointSize..kMaxDrawnPointSize.
int drawnPointSize(int points);

// The font a memo or the bar is drawn with. `sjisName` is the stored Shift-JIS name; bold and
// italic are the program's switches (any value other than 0 is on).
QFont memoFont(const std::string& sjisName, int points, int bold, int italic);

// The font of a control as a window's design names it: a UTF-8 name (mapped like a memo's) and a
// size in points that may have a fraction (9.75, 10.5, 13.5). "System" is drawn bold, as it was.
QFont controlFont(const QString& family, double points);

}  // namespace forms

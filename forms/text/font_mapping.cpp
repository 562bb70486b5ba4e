/*
 * Finds a font that can be drawn for a stored or designed font name. The name is folded to one
 * spelling and looked up in a table of classic names; the kind found there picks a list of
 * substitutes, which is searched among the installed families. The two functions that build a
 * QFont go through that same path, then set size and style. A name that is not classic, or has no
 * installed substitute, passes through unchanged.
 */
#include "forms/text/font_mapping.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace forms {

namespace {

// Width forms, blanks and case removed: "ＭＳ Ｐゴシック", "MS PGothic" and "ms pｺﾞｼｯｸ" meet.
QString normalised(const QString& family) {
    // Form KC turns full-width letters into ASCII and half-width katakana into full-width, so "ＭＳ
    // Ｐゴシック" becomes "ms pゴシック", and "mspゴシック" once the blank is gone.
    QString n = family.normalized(QString::NormalizationForm_KC).toCaseFolded();
    n.remove(QChar(' '));
    n.remove(QChar(0x3000));
    return n;
}

const QStringList& substitutes(FontKind kind) {
    // Same kind first; then the other style, so some Japanese font is always found.
    static const QStringList gothic{"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP", "IPAPGothic",
                                    "IPAMincho", "Noto Serif CJK JP"};
    static const QStringList pgothic{"IPAPGothic", "Noto Sans CJK JP", "IPAGothic", "IPAPMincho", "Noto Serif CJK JP"};
    static const QStringList mincho{"IPAMincho", "Noto Serif CJK JP",     "IPAPMincho",
                                    "IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"};
    static const QStringList pmincho{"IPAPMincho", "Noto Serif CJK JP", "IPAMincho", "IPAPGothic", "Noto Sans CJK JP"};
    // Noto Sans CJK JP has a bold face of its own; IPA P Gothic is made bold by the renderer.
    static const QStringList system{"Noto Sans CJK JP", "IPAPGothic", "IPAGothic", "Noto Sans Mono CJK JP"};
    static const QStringList none;
    switch (kind) {
        case FontKind::Gothic:
            return gothic;
        case FontKind::PGothic:
        case FontKind::UIGothic:
            return pgothic;
        case FontKind::Mincho:
            return mincho;
        case FontKind::PMincho:
            return pmincho;
        case FontKind::System:
            return system;
        case FontKind::None:
            break;
    }
    return none;
}

}  // namespace

FontKind classicFontKind(const QString& family) {
    const QString n = normalised(family);
    // Names here must be written as normalised() leaves them, in lower case and without blanks, or
    // they cannot match. The whole name is compared, so "MS Gothic Bold" gives None.
    static const struct {
        const char16_t* name;
        FontKind kind;
    } kNames[] = {
        {u"msゴシック", FontKind::Gothic},     {u"msgothic", FontKind::Gothic},   {u"mspゴシック", FontKind::PGothic},
        {u"mspgothic", FontKind::PGothic},     {u"ms明朝", FontKind::Mincho},     {u"msmincho", FontKind::Mincho},
        {u"msp明朝", FontKind::PMincho},       {u"mspmincho", FontKind::PMincho}, {u"msuigothic", FontKind::UIGothic},
        {u"msuiゴシック", FontKind::UIGothic}, {u"system", FontKind::System},
    };
    for (const auto& e : kNames)
        if (n == QString::fromUtf16(e.name)) return e.kind;
    return FontKind::None;
}

QString drawnFamily(const QString& family) {
    const FontKind kind = classicFontKind(family);
    if (kind == FontKind::None) return family;
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : substitutes(kind))
        if (installed.contains(candidate, Qt::CaseInsensitive)) return candidate;
    return family;
}

int drawnPointSize(int points) { return std::clamp(points, kMinDrawnPointSize, kMaxDrawnPointSize); }

// "System" gets no bold of its own here, only from the `bold` switch; controlFont adds it.
QFont memoFont(const std::string& sjisName, int points, int bold, int italic) {
    QFont f(drawnFamily(platform::toQt(sjisName)));
    f.setPointSize(drawnPointSize(points));
    f.setBold(bold != 0);
    f.setItalic(italic != 0);
    return f;
}

QFont controlFont(const QString& family, double points) {
    QFont f(drawnFamily(family));
    // Clamped as a double so that 9.75 stays 9.75, while 0 becomes 1 and 500 becomes 200.
    f.setPointSizeF(std::clamp<double>(points, kMinDrawnPointSize, kMaxDrawnPointSize));
    // Asked of the name passed in, since the substituted family no longer shows that it stands for
    // System.
    if (classicFontKind(family) == FontKind::System) f.setBold(true);
    return f;
}

}  // namespace forms

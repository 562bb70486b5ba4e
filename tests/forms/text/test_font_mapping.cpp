// The classic Japanese Windows font names are drawn with an installed Japanese font of the same
// kind; sizes from damaged records are limited for drawing.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "forms/text/font_mapping.h"
#include "sjis/sjis.h"
#include "tests/support/qt_app.h"

namespace {

using forms::FontKind;

class FontMappingTest : public ::testing::Test {
protected:
    // The font database can only be queried once a Qt GUI application exists.
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
};

TEST(FontKindTest, EverySpellingOfTheClassicNames) {
    struct Case {
        const char* name;
        FontKind kind;
    };
    // Letter case, full or half width and the spaces inside the name make no difference, but the
    // whole name has to match: "ゴシック" without its prefix and "MS Gothic2" with an extra digit are
    // no classic names.
    const Case cases[] = {
        {"ＭＳ ゴシック", FontKind::Gothic},    {"MS Gothic", FontKind::Gothic},      {"ms gothic", FontKind::Gothic},
        {"MS　ゴシック", FontKind::Gothic},     {"ＭＳゴシック", FontKind::Gothic},   {"MS ｺﾞｼｯｸ", FontKind::Gothic},
        {"ＭＳ Ｐゴシック", FontKind::PGothic}, {"MS PGothic", FontKind::PGothic},    {"ＭＳ 明朝", FontKind::Mincho},
        {"MS Mincho", FontKind::Mincho},        {"ＭＳ Ｐ明朝", FontKind::PMincho},   {"MS PMincho", FontKind::PMincho},
        {"ＭＳ UI Gothic", FontKind::UIGothic}, {"MS UI Gothic", FontKind::UIGothic}, {"IPAGothic", FontKind::None},
        {"MS Sans Serif", FontKind::None},      {"ゴシック", FontKind::None},         {"", FontKind::None},
        {"MS Gothic2", FontKind::None},
    };
    for (const Case& c : cases) EXPECT_EQ(forms::classicFontKind(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST_F(FontMappingTest, AClassicNameIsDrawnWithAnInstalledJapaneseFontOfItsKind) {
    // The answers depend on the fonts of the machine, so results are checked against this list
    // instead of fixed names. At least one Japanese font of each kind has to be installed for the
    // test to pass.
    const QStringList installed = QFontDatabase::families();
    struct Case {
        const char* name;
        bool serif;
    };
    for (Case c : {Case{"ＭＳ ゴシック", false}, Case{"ＭＳ Ｐゴシック", false}, Case{"MS UI Gothic", false},
                   Case{"ＭＳ 明朝", true}, Case{"MS PMincho", true}}) {
        const QString drawn = forms::drawnFamily(QString::fromUtf8(c.name));
        ASSERT_TRUE(installed.contains(drawn)) << c.name << " -> " << drawn.toStdString();
        EXPECT_TRUE(QFontDatabase::writingSystems(drawn).contains(QFontDatabase::Japanese)) << drawn.toStdString();
        // The kind is read from the family name: the Mincho rows need a font with one of these
        // words in its name, and the Gothic rows one with neither.
        const bool serif = drawn.contains("Mincho") || drawn.contains("Serif");
        EXPECT_EQ(serif, c.serif) << c.name << " -> " << drawn.toStdString();
    }
    // Proportional names get a proportional font where one is installed.
    if (installed.contains("IPAPGothic") && installed.contains("IPAGothic")) {
        EXPECT_EQ(forms::drawnFamily("MS PGothic"), "IPAPGothic");
        EXPECT_EQ(forms::drawnFamily("MS Gothic"), "IPAGothic");
    }
    // Any other name is asked for as it is.
    EXPECT_EQ(forms::drawnFamily("Noto Serif CJK JP"), "Noto Serif CJK JP");
    // A family that is not installed is passed through unchanged, leaving the substitution to Qt.
    EXPECT_EQ(forms::drawnFamily("Nonexistent Font"), "Nonexistent Font");
}

TEST_F(FontMappingTest, MemoFontKeepsTheStoredNameAndLimitsTheSize) {
    const std::string stored = sjis::lit("ＭＳ ゴシック");
    const std::string copy = stored;
    // After the name come size, bold and italic. The flags are numbers, and -1 counts as on just
    // like 1.
    const QFont f = forms::memoFont(stored, 14, -1, 0);
    EXPECT_EQ(stored, copy);
    EXPECT_EQ(f.family(), forms::drawnFamily(QString::fromUtf8("ＭＳ ゴシック")));
    // QFontInfo reports the font Qt really matched, so a silent substitution would show up as a
    // different family.
    EXPECT_EQ(QFontInfo(f).family(), f.family()) << "the font found is the one asked for";
    EXPECT_EQ(f.pointSize(), 14);
    EXPECT_TRUE(f.bold());
    EXPECT_FALSE(f.italic());
    EXPECT_TRUE(forms::memoFont(stored, 12, 0, 1).italic()) << "any value but 0 is on";
    EXPECT_FALSE(forms::memoFont(stored, 12, 0, 0).bold());
    struct Case {
        int stored, drawn;
    };
    // Drawing sizes are held between 1 and 200: -5 becomes 1 and 201 becomes 200. The lower bound
    // matters because QFont accepts only point sizes above 0.
    for (Case c : {Case{0, 1}, Case{-5, 1}, Case{-32768, 1}, Case{1, 1}, Case{200, 200}, Case{201, 200},
                   Case{30000, 200}, Case{12, 12}})
        EXPECT_EQ(forms::memoFont(stored, c.stored, 0, 0).pointSize(), c.drawn) << c.stored;
}

}  // namespace

// A line shaped once: as wide as QFontMetrics measures it and drawn with the very pixels of
// QPainter::drawText, in the fonts the program maps its Japanese names to and in a Latin font
// with kerning and ligatures; where two lines start to differ, nothing left of it does.
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "platform/font_mapping.h"
#include "platform/shaped_line.h"
#include "tests/support/qt_app.h"

namespace {

using platform::ShapedLine;

class ShapedLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    static std::vector<std::pair<const char*, QFont>> fonts() {
        QFont dejaVu("DejaVu Sans");
        dejaVu.setPointSize(14);
        QFont serifItalic("DejaVu Serif");
        serifItalic.setPointSize(24);
        serifItalic.setItalic(true);  // hooks that reach far to the left
        return {
            {"Gothic 12", platform::memoFont("ＭＳ ゴシック", 12, 0, 0)},
            {"PGothic 12 bold", platform::memoFont("ＭＳ Ｐゴシック", 12, -1, 0)},
            {"Mincho 16 italic", platform::memoFont("ＭＳ 明朝", 16, 0, -1)},
            {"System 9", platform::memoFont("System", 9, 0, 0)},
            {"DejaVu Sans 14", dejaVu},
            {"DejaVu Serif 24 italic", serifItalic},
        };
    }

    static QImage canvas() {
        QImage img(420, 60, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(200, 150, 50));
        return img;
    }
    // The painter's font is the given one as resolved for the image: what both ways draw with.
    static QImage drawnByPainter(const QFont& font, const QString& text) {
        QImage img = canvas();
        QPainter p(&img);
        p.setFont(font);
        p.setPen(QColor(0, 0, 128));
        p.drawText(QPointF(6, 40), text);
        return img;
    }
    static QImage drawnShaped(const QFont& font, const QString& text) {
        QImage img = canvas();
        QPainter p(&img);
        p.setFont(font);
        p.setPen(QColor(0, 0, 128));
        ShapedLine(text, p.font()).draw(p, QPointF(6, 40));
        return img;
    }
    static QFont resolved(const QFont& font) {
        QImage img = canvas();
        QPainter p(&img);
        p.setFont(font);
        return p.font();
    }
};

TEST_F(ShapedLineTest, MeasuresAndDrawsAsTheFontMetricsAndThePainterDo) {
    const char* texts[] = {
        "1995/5/3 15:07:09",
        "平成7年5月3日(水)",
        "ﾌｾﾝﾊﾞﾝ  Ver2.7",
        "AVATAR To Wa. fi ffl",
        "  blanks at both ends  ",
        " ",
        "",
        "12.3M G:45 U:60",
        "Ｗｅｄｎｅｓｄａｙ",
        "a\tb",
    };
    for (const auto& [name, font] : fonts()) {
        const QFont f = resolved(font);
        for (const char* utf8 : texts) {
            const QString text = QString::fromUtf8(utf8);
            EXPECT_EQ(ShapedLine(text, f).width(), QFontMetrics(f).horizontalAdvance(text)) << name << " " << utf8;
            EXPECT_EQ(drawnShaped(font, text), drawnByPainter(font, text)) << name << " " << utf8;
        }
    }
}

// What changes from one text to the next starts at the first glyph that is not the same glyph at the
// same place; everything left of it is the same in both, however the glyphs reach over each other.
TEST_F(ShapedLineTest, TheDifferenceStartsWhereTheDrawingsStartToDiffer) {
    struct Case {
        const char* before;
        const char* after;
        const char* samePrefix;  // what the two surely share on the left
    };
    const Case cases[] = {
        {"1995/5/3 15:07:09", "1995/5/3 15:07:10", "1995/5/3 15:07:"},
        {"1995/5/3 15:07:59", "1995/5/3 15:08:00", "1995/5/3 15:0"},
        {"23:59:59", "00:00:00", ""},
        {"12:3", "12:34", "12:"},
        {"12:34", "12:3", "12:"},
        {"To AV", "To AW", "To "},  // kerned pairs
        {"office", "offset", "o"},  // a ligature breaks up
        {"ab j", "ab ƒ", "ab"},     // the ink of the new glyph reaches over the blank before it
        {"平成7年5月3日(水)", "平成7年5月4日(木)", "平成7年5月"},
    };
    for (const auto& [name, font] : fonts()) {
        const QFont f = resolved(font);
        for (const Case& c : cases) {
            const QString before = QString::fromUtf8(c.before), after = QString::fromUtf8(c.after);
            const QPointF at(6, 40);
            const auto left = ShapedLine::firstDifference(ShapedLine(before, f), at, ShapedLine(after, f), at);
            ASSERT_TRUE(left.has_value()) << name << " " << c.before;
            const QImage a = drawnShaped(font, before), b = drawnShaped(font, after);
            for (int x = 0; x < std::min(*left, a.width()); ++x)
                for (int y = 0; y < a.height(); ++y)
                    ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << name << " " << c.before << " column " << x;
            EXPECT_GE(*left, 6 + QFontMetrics(f).horizontalAdvance(QString::fromUtf8(c.samePrefix)) - 4)
                << name << " " << c.before << ": repaints more than changed";
        }
        const ShapedLine same("15:07:09", f);
        EXPECT_EQ(ShapedLine::firstDifference(same, QPointF(6, 40), ShapedLine("15:07:09", f), QPointF(6, 40)),
                  std::nullopt)
            << name;
        EXPECT_TRUE(ShapedLine::firstDifference(same, QPointF(6, 40), same, QPointF(7, 40)).has_value())
            << name << ": moved";
    }
}

}  // namespace

// The self-sizing label on a shown window: whatever its new text, and wherever it stands, the
// screen shows the window as a repaint of all of it draws it (no trace of a longer text, no text
// cut by an old size). What is on the screen is the window's backing store (offscreen).
#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>
#include <QScreen>

#include <memory>

#include "forms/controls/auto_label.h"
#include "forms/host_window.h"
#include "forms/text/font_mapping.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

using forms::AutoLabel;

// Stripes under the label, so that a picture of the wrong background shows.
class StripedWindow final : public forms::HostWindow {
public:
    explicit StripedWindow(core::ScreenMetrics& metrics) : HostWindow(metrics, forms::WindowRole::Main) {}

protected:
    void paintWindow(QPainter& p) override {
        for (int x = 0; x < width(); x += 3) p.fillRect(x, 0, 1, height(), QColor(90, 160, 60));
    }
};

class AutoLabelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    AutoLabelTest() {
        window = std::make_unique<StripedWindow>(metrics);
        window->setBackColor(0x3296C8);
        window->resize(260, 40);
        label = new AutoLabel(window.get());
        label->setFont(forms::memoFont("ＭＳ ゴシック", 12, 0, 0));
        label->setTextColor(QColor(0, 0, 160));
        label->move(20, 8);
        label->setText("15:07:08");
        window->show();
        settle();
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    QImage onScreen() const {
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage repainted() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    fusen_test::FixedScreenMetrics metrics{{{0, 0, 15360, 11520}}};
    std::unique_ptr<StripedWindow> window;
    AutoLabel* label = nullptr;
};

// Longer, shorter, more and fewer lines, an empty text, at each of the three anchors.
TEST_F(AutoLabelTest, TheScreenShowsEachNewTextAsARepaintDrawsIt) {
    const char* const texts[] = {"15:07:09", "15:07:09 and on", "9", "two\r\nlines", "one", "", "15:07:10"};
    for (const forms::Align align : {forms::Align::Left, forms::Align::Centre, forms::Align::Right}) {
        label->setAlignment(align);
        const QRect start = label->geometry();
        for (const char* text : texts) {
            label->setText(QString::fromUtf8(text));
            settle();
            ASSERT_EQ(onScreen(), repainted()) << "align " << static_cast<int>(align) << ", \"" << text << '"';
        }
        label->setText("15:07:08");
        settle();
        EXPECT_EQ(label->geometry(), start) << "back to the first text, the label stands where it stood";
    }
}

// Each line is laid out once and drawn from its layout: it must land where QPainter::drawText puts
// it, on the label font's baseline, also when a character comes from a fallback font with another
// ascent (the Japanese text under a Latin font).
TEST_F(AutoLabelTest, ALineIsDrawnAsDrawTextDrawsIt) {
    const char* const texts[] = {"15:07:08", "平成7年 5月3日(水)", "memo 会議\r\n  10時 ", "ﾌｾﾝﾊﾞﾝ"};
    for (const char* font : {"ＭＳ ゴシック", "Arial"}) {
        label->setFont(forms::memoFont(font, 12, 0, 0));
        for (const char* text : texts) {
            label->setText(QString::fromUtf8(text));
            QImage drawn(label->size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            label->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            QImage expected(label->size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            {
                QPainter p(&expected);
                p.setFont(label->font());
                p.setPen(label->textColor());
                const QFontMetrics fm(label->font());
                int y = fm.ascent();
                for (const QString& line : QString::fromUtf8(text).split(QStringLiteral("\r\n"))) {
                    p.drawText(0, y, line);
                    y += fm.lineSpacing();
                }
            }
            EXPECT_EQ(drawn, expected) << font << ", \"" << text << '"';
        }
    }
}

}  // namespace

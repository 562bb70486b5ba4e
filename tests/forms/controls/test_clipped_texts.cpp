// Texts that do not fit their control: a label (a swatch's name) and the chosen entry of a
// drop-down list (a font name) end in "…" and show whole as a tool tip; a tool tip the program
// gave a label stays its own; a long list opens within the screen.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include "forms/controls/control_table.h"
#include "forms/controls/controls.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

using forms::ControlKind;
using forms::ControlSpec;

const ControlSpec kControls[] = {
    {.name = "LblCol",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 120,
     .width = 735,
     .height = 245,
     .border = true},
    {.name = "CmbFont", .kind = ControlKind::ComboBox, .left = 120, .top = 600, .width = 2295, .height = 360},
};

class ClippedTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    ClippedTextTest() {
        window.resizeTwips(4000, 1500);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~ClippedTextTest() override { QToolTip::hideText(); }

    // The tool tip the control shows when the pointer rests on it; empty for none.
    static QString tipOf(QWidget& w) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, w.rect().center(), w.mapToGlobal(w.rect().center()));
        QApplication::sendEvent(&w, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    static QImage shot(QWidget& w) {
        QImage image(w.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        w.render(&image);
        return image;
    }

    fusen_test::FixedScreenMetrics metrics{{{0, 0, 15360, 11520}}};
    forms::HostWindow window{metrics, forms::WindowRole::Main};
    forms::ControlTable controls{window, kControls};
};

TEST_F(ClippedTextTest, ASwatchNameTooLongEndsInAnEllipsisAndShowsWholeAsATip) {
    auto& swatch = controls.get<forms::TextLabel>("LblCol");
    swatch.setText(QString::fromUtf8("黄色"));
    EXPECT_FALSE(swatch.cut());
    EXPECT_EQ(tipOf(swatch), "");
    const QString longName = QString::fromUtf8("仕事:会議の準備と資料作り");
    swatch.setText(longName);
    EXPECT_TRUE(swatch.cut());
    EXPECT_EQ(tipOf(swatch), longName);
    // Drawn on one line ending in the ellipsis: the same as a label showing that cut text.
    const QImage drawn = shot(swatch);
    swatch.setText(QFontMetrics(swatch.font()).elidedText(longName, Qt::ElideRight, swatch.contentsRect().width()));
    ASSERT_TRUE(swatch.text().endsWith(QChar(0x2026)));
    EXPECT_FALSE(swatch.cut());
    EXPECT_EQ(shot(swatch), drawn);
    // A tip the program set (a holiday's name on a day) is the label's own.
    swatch.setText(longName);
    swatch.setToolTip(QString::fromUtf8("成人の日"));
    EXPECT_EQ(tipOf(swatch), QString::fromUtf8("成人の日"));
}

TEST_F(ClippedTextTest, AChosenEntryTooLongEndsInAnEllipsisAndShowsWholeAsATip) {
    auto& fonts = controls.get<forms::ChoiceBox>("CmbFont");
    fonts.addItems({"IPAGothic", "Noto Sans CJK JP Medium Condensed Wide"});
    fonts.setCurrentIndex(0);
    EXPECT_FALSE(fonts.cut());
    EXPECT_EQ(tipOf(fonts), "");
    const QImage shortShot = shot(fonts);
    fonts.setCurrentIndex(1);
    EXPECT_TRUE(fonts.cut());
    EXPECT_EQ(tipOf(fonts), "Noto Sans CJK JP Medium Condensed Wide");
    EXPECT_NE(shot(fonts), shortShot);
}

TEST_F(ClippedTextTest, ALongListOpensWithinTheScreen) {
    auto& fonts = controls.get<forms::ChoiceBox>("CmbFont");
    for (int i = 0; i < 400; ++i) fonts.addItem(QString("Font %1").arg(i));
    fonts.setCurrentIndex(200);
    fonts.showPopup();
    QWidget* popup = fonts.view()->window();
    ASSERT_TRUE(popup->isVisible());
    const QRect screen = fonts.screen()->availableGeometry();
    EXPECT_LE(popup->height(), screen.height());
    EXPECT_TRUE(screen.contains(popup->geometry())) << "the list lies within the screen";
    fonts.hidePopup();
}

}  // namespace

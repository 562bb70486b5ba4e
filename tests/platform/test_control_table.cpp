// Windows built from a control table: every kind is created and placed in twips, found by name
// and index; broken tables are refused; the self-sizing label follows its text.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/control_table.h"
#include "platform/font_mapping.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::ControlTable;

// Each test gets its own window on a 15360 by 11520 twip screen. Controls are placed at 15 twips
// to the pixel, so the expected geometry below is the table's figures divided by 15.
class ControlTableTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget, and the fixture holds a window as a
    // member, so this must run before any fixture is constructed.
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
    fusen_test::FixedScreenMetrics metrics{{{0, 0, 15360, 11520}}};
    // Declared after metrics because members are constructed in order and the window's constructor
    // is handed metrics.
    platform::HostWindow window{metrics, platform::WindowRole::Main};
};

// Left and top count from the container where a row names one, otherwise from the window. The two
// OptWaku rows form an array: they may share a name because their indexes differ. For a line,
// width and height are signed offsets to its other end, so Line2 runs leftwards from 3000 to 1500.
const ControlSpec kDialog[] = {
    {.name = "FrameWaku",
     .kind = ControlKind::Frame,
     .left = 150,
     .top = 150,
     .width = 3000,
     .height = 2250,
     .caption = "枠"},
    {.name = "OptWaku",
     .kind = ControlKind::OptionButton,
     .left = 150,
     .top = 300,
     .width = 1200,
     .height = 300,
     .caption = "なし",
     .index = 1,
     .container = "FrameWaku"},
    {.name = "OptWaku",
     .kind = ControlKind::OptionButton,
     .left = 150,
     .top = 600,
     .width = 1200,
     .height = 300,
     .caption = "影(黒)",
     .index = 2,
     .container = "FrameWaku"},
    {.name = "CmdOK",
     .kind = ControlKind::Button,
     .left = 3300,
     .top = 150,
     .width = 1200,
     .height = 450,
     .caption = "OK"},
    {.name = "LblTitle",
     .kind = ControlKind::Label,
     .left = 3300,
     .top = 750,
     .width = 1500,
     .height = 600,
     .caption = "見本"},
    {.name = "LblAuto", .kind = ControlKind::AutoLabel, .left = 90, .top = 90, .caption = "ﾌｾﾝﾊﾞﾝ"},
    {.name = "TxtMemo", .kind = ControlKind::MultiLineTextBox, .left = 150, .top = 2550, .width = 3000, .height = 900},
    {.name = "TxtSep",
     .kind = ControlKind::TextBox,
     .left = 3300,
     .top = 1500,
     .width = 600,
     .height = 300,
     .caption = "/"},
    {.name = "ChkSave",
     .kind = ControlKind::CheckBox,
     .left = 3300,
     .top = 1950,
     .width = 1500,
     .height = 300,
     .caption = "保存"},
    {.name = "CmbFont", .kind = ControlKind::ComboBox, .left = 150, .top = 3600, .width = 2250, .height = 300},
    {.name = "CmbSize",
     .kind = ControlKind::DropDownCombo,
     .left = 2550,
     .top = 3600,
     .width = 750,
     .height = 300,
     .caption = "12"},
    {.name = "LstPhrase", .kind = ControlKind::ListBox, .left = 150, .top = 4050, .width = 2250, .height = 1200},
    {.name = "HSclRed", .kind = ControlKind::HScrollBar, .left = 150, .top = 5400, .width = 2250, .height = 240},
    {.name = "VSclUp", .kind = ControlKind::VScrollBar, .left = 2550, .top = 4050, .width = 240, .height = 1200},
    {.name = "Line1", .kind = ControlKind::Line, .left = 1500, .top = 600, .width = 1500, .height = 0},
    {.name = "Line2", .kind = ControlKind::Line, .left = 3000, .top = 3000, .width = -1500, .height = 600},
    {.name = "Shape1", .kind = ControlKind::Shape, .left = 4500, .top = 4500, .width = 300, .height = 300},
    {.name = "Img1", .kind = ControlKind::Image, .left = 4500, .top = 3000, .width = 480, .height = 480},
};

// Every lookup here is also a check, since get throws unless the name, the index and the widget
// type all fit.
TEST_F(ControlTableTest, EveryKindIsCreatedPlacedAndFound) {
    ControlTable t(window, kDialog);
    auto& frame = t.get<QGroupBox>("FrameWaku");
    EXPECT_EQ(frame.title(), QString::fromUtf8("枠"));
    EXPECT_EQ(frame.geometry(), QRect(10, 10, 200, 150));
    auto& opt2 = t.get<QRadioButton>("OptWaku", 2);
    EXPECT_EQ(opt2.text(), QString::fromUtf8("影(黒)"));
    EXPECT_EQ(opt2.parentWidget(), &frame) << "inside its frame, placed relative to it";
    // Row 2 has top 600, which is 40 pixels below the frame's own top; measured from the window,
    // the button stands at 50.
    EXPECT_EQ(opt2.geometry(), QRect(10, 40, 80, 20));
    // The index goes into the object name, which keeps the members of an array apart. A control
    // without an index keeps its bare name, which the findChild check at the end relies on.
    EXPECT_EQ(opt2.objectName(), "OptWaku(2)");
    EXPECT_NE(&t.get<QRadioButton>("OptWaku", 1), &opt2);
    EXPECT_EQ(t.find("OptWaku"), nullptr) << "an array member needs its index";
    EXPECT_EQ(t.get<QPushButton>("CmdOK").text(), "OK");
    EXPECT_EQ(t.get<QPushButton>("CmdOK").geometry(), QRect(220, 10, 80, 30));
    EXPECT_EQ(t.get<QLabel>("LblTitle").text(), QString::fromUtf8("見本"));
    EXPECT_EQ(t.get<platform::AutoLabel>("LblAuto").pos(), QPoint(6, 6));
    EXPECT_EQ(t.get<QPlainTextEdit>("TxtMemo").parentWidget(), &window);
    EXPECT_EQ(t.get<QLineEdit>("TxtSep").text(), "/");
    EXPECT_EQ(t.get<QCheckBox>("ChkSave").text(), QString::fromUtf8("保存"));
    EXPECT_FALSE(t.get<QComboBox>("CmbFont").isEditable());
    EXPECT_TRUE(t.get<QComboBox>("CmbSize").isEditable());
    EXPECT_EQ(t.get<QComboBox>("CmbSize").currentText(), "12");
    // Needs no expectation: a missing list or one of another type would throw and fail the test.
    t.get<QListWidget>("LstPhrase");
    EXPECT_EQ(t.get<QScrollBar>("HSclRed").orientation(), Qt::Horizontal);
    EXPECT_EQ(t.get<QScrollBar>("VSclUp").orientation(), Qt::Vertical);
    // Both end pixels belong to the line: 1500 twips are 100 pixels, so columns 100 to 200 make a
    // width of 101, and a height of 0 still takes one row.
    EXPECT_EQ(t.get<platform::LineControl>("Line1").geometry(), QRect(100, 40, 101, 1));
    // The negative width is turned round: 3000 - 1500 = 1500 twips puts the left edge at 100, and
    // 600 twips down give 40 + 1 rows.
    EXPECT_EQ(t.get<platform::LineControl>("Line2").geometry(), QRect(100, 200, 101, 41));
    EXPECT_EQ(t.get<platform::ShapeControl>("Shape1").geometry(), QRect(300, 300, 20, 20));
    EXPECT_EQ(t.get<QLabel>("Img1").geometry(), QRect(300, 200, 32, 32));
    // One entry for each row, so the two OptWaku members count separately.
    EXPECT_EQ(t.entries().size(), std::size(kDialog));
    EXPECT_EQ(window.findChild<QPushButton*>("CmdOK"), &t.get<QPushButton>("CmdOK"));
}

// An absent control is a null pointer from find but an exception from get, so only find suits a
// control that may be absent.
TEST_F(ControlTableTest, AMissingOrMistakenControlIsReported) {
    ControlTable t(window, kDialog);
    EXPECT_EQ(t.find("CmdCancel"), nullptr);
    EXPECT_THROW(t.get<QPushButton>("CmdCancel"), platform::ControlNotFound);
    EXPECT_THROW(t.get<QPushButton>("LblTitle"), platform::ControlNotFound) << "wrong kind";
    // The name exists with indexes 1 and 2; a wrong index alone is enough to fail.
    EXPECT_THROW(t.get<QRadioButton>("OptWaku", 3), platform::ControlNotFound);
}

TEST_F(ControlTableTest, BrokenTablesAreRefused) {
    // Neither row gives an index, so name and index together are the same and a lookup could not
    // tell them apart.
    const ControlSpec twice[] = {
        {.name = "Cmd1", .kind = ControlKind::Button},
        {.name = "Cmd1", .kind = ControlKind::Button},
    };
    EXPECT_THROW(ControlTable(window, twice), std::logic_error);
    const ControlSpec noFrame[] = {
        {.name = "Opt1", .kind = ControlKind::OptionButton, .container = "FrameX"},
    };
    EXPECT_THROW(ControlTable(window, noFrame), platform::ControlNotFound);
    // Cmd1 exists and even comes before the option that names it, so what is refused here is its
    // kind: only a frame may hold it.
    const ControlSpec notAFrame[] = {
        {.name = "Cmd1", .kind = ControlKind::Button},
        {.name = "Opt1", .kind = ControlKind::OptionButton, .container = "Cmd1"},
    };
    EXPECT_THROW(ControlTable(window, notAFrame), platform::ControlNotFound);
}

TEST_F(ControlTableTest, TheAutoLabelSizesItselfToItsLines) {
    platform::AutoLabel label(&window);
    label.setFont(platform::memoFont("", 12, 0, 0));
    const QFontMetrics fm(label.font());
    label.setText("");
    // Sizes are kept as copies, so they still tell the old measure after the label has resized
    // itself.
    const QSize empty = label.size();
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), fm.height()) << "an empty label keeps one line";
    label.setText("abc");
    const QSize one = label.size();
    EXPECT_EQ(one.width(), fm.horizontalAdvance("abc"));
    EXPECT_EQ(one.height(), fm.height());
    // All three breaks must give two lines. If CR LF counted as two breaks, the first text would
    // be one line spacing too high. The width is that of the longest line.
    for (const char* breaks : {"abc\r\nabcdef", "abc\nabcdef", "abc\rabcdef"}) {
        label.setText(breaks);
        EXPECT_EQ(label.size(), QSize(fm.horizontalAdvance("abcdef"), fm.height() + fm.lineSpacing())) << breaks;
    }
    // Three lines, the middle one empty: the first takes the font's height and each further one
    // adds a line spacing.
    label.setText("a\r\n\r\nb");
    EXPECT_EQ(label.height(), fm.height() + 2 * fm.lineSpacing()) << "an empty line counts";
    // A larger font resizes the label without a new text.
    label.setText("abc");
    label.setFont(platform::memoFont("", 24, 0, 0));
    EXPECT_GT(label.width(), one.width());
    EXPECT_GT(label.height(), one.height());
}

TEST_F(ControlTableTest, TheAutoLabelDrawsOnlyItsText) {
    window.resize(60, 30);
    window.setBackColor(0x3296C8);
    platform::AutoLabel label(&window);
    label.setText("&&&");  // drawn as it is: no access keys
    label.setTextColor(QColor(0, 0, 255));
    label.move(0, 0);
    QImage img(window.size(), QImage::Format_RGB32);
    // Black is neither colour counted below, so a pixel that nothing painted adds to neither
    // count.
    img.fill(Qt::black);
    // Renders the window together with its child label into the image, without showing it on a
    // screen.
    window.render(&img);
    int blue = 0, background = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Only exact matches count; blended pixels at the edge of a stroke fall into neither
            // group, which is why the limits below are loose.
            if (c == qRgb(0, 0, 255)) ++blue;
            // The window colour has red in its lowest byte: 0x3296C8 is blue 0x32, green 0x96 and
            // red 0xC8, hence (200, 150, 50).
            if (c == qRgb(200, 150, 50)) ++background;
        }
    // Between the strokes the window's background shows through.
    EXPECT_GT(background, label.width() * label.height() / 3);
    EXPECT_GT(blue, 0);
    // An ampersand taken as an access key mark would not be drawn as a character, so the label
    // must be as wide as all three.
    EXPECT_EQ(label.width(), QFontMetrics(label.font()).horizontalAdvance("&&&"));
}

}  // namespace

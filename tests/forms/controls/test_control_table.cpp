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

#include <QAccessible>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QTest>

#include "forms/controls/control_table.h"
#include "forms/dialog_window.h"
#include "forms/text/font_mapping.h"
#include "platform/qt/program_icon.h"
#include "tests/support/fixed_program.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

using forms::ControlKind;
using forms::ControlSpec;
using forms::ControlTable;

// Uses a plain host window, which is enough for creating and placing controls; tests that need
// button roles or tab order use a dialog instead. The screen of 15360 by 11520 twips is 1024 by
// 768 pixels at 15 twips each.
class ControlTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
    // Declared before window because window is built from it and must be destroyed first.
    fusen_test::FixedScreenMetrics metrics{{{0, 0, 15360, 11520}}};
    forms::HostWindow window{metrics, forms::WindowRole::Main};
};

// clang-format off
const ControlSpec kDialog[] = {
    {.name = "FrameWaku", .kind = ControlKind::Frame, .left = 150, .top = 150, .width = 3000, .height = 2250, .caption = "枠"},
    {.name = "OptWaku", .kind = ControlKind::OptionButton, .left = 150, .top = 300, .width = 1200, .height = 300, .caption = "なし", .index = 1, .container = "FrameWaku"},
    {.name = "OptWaku", .kind = ControlKind::OptionButton, .left = 150, .top = 600, .width = 1200, .height = 300, .caption = "影(黒)", .index = 2, .container = "FrameWaku"},
    {.name = "CmdOK", .kind = ControlKind::Button, .left = 3300, .top = 150, .width = 1200, .height = 450, .caption = "OK"},
    {.name = "LblTitle", .kind = ControlKind::Label, .left = 3300, .top = 750, .width = 1500, .height = 600, .caption = "見本"},
    {.name = "LblAuto", .kind = ControlKind::AutoLabel, .left = 90, .top = 90, .caption = "ﾌｾﾝﾊﾞﾝ"},
    {.name = "TxtMemo", .kind = ControlKind::MultiLineTextBox, .left = 150, .top = 2550, .width = 3000, .height = 900},
    {.name = "TxtSep", .kind = ControlKind::TextBox, .left = 3300, .top = 1500, .width = 600, .height = 300, .caption = "/"},
    {.name = "ChkSave", .kind = ControlKind::CheckBox, .left = 3300, .top = 1950, .width = 1500, .height = 300, .caption = "保存"},
    {.name = "CmbFont", .kind = ControlKind::ComboBox, .left = 150, .top = 3600, .width = 2250, .height = 300},
    {.name = "CmbSize", .kind = ControlKind::DropDownCombo, .left = 2550, .top = 3600, .width = 750, .height = 300, .caption = "12"},
    {.name = "LstPhrase", .kind = ControlKind::ListBox, .left = 150, .top = 4050, .width = 2250, .height = 1200},
    {.name = "HSclRed", .kind = ControlKind::HScrollBar, .left = 150, .top = 5400, .width = 2250, .height = 240},
    {.name = "VSclUp", .kind = ControlKind::VScrollBar, .left = 2550, .top = 4050, .width = 240, .height = 1200},
    {.name = "Line1", .kind = ControlKind::Line, .left = 1500, .top = 600, .width = 1500, .height = 0},
    {.name = "Line2", .kind = ControlKind::Line, .left = 3000, .top = 3000, .width = -1500, .height = 600},
    {.name = "Shape1", .kind = ControlKind::Shape, .left = 4500, .top = 4500, .width = 300, .height = 300},
    {.name = "Img1", .kind = ControlKind::Image, .left = 4500, .top = 3000, .width = 480, .height = 480},
};
// clang-format on

TEST_F(ControlTableTest, EveryKindIsCreatedPlacedAndFound) {
    ControlTable t(window, kDialog);
    auto& frame = t.get<QGroupBox>("FrameWaku");
    EXPECT_EQ(frame.title(), QString::fromUtf8("枠"));
    // 150 / 15 = 10 for left and top, 3000 / 15 = 200 and 2250 / 15 = 150 for the size.
    EXPECT_EQ(frame.geometry(), QRect(10, 10, 200, 150));
    auto& opt2 = t.get<QRadioButton>("OptWaku", 2);
    EXPECT_EQ(opt2.text(), QString::fromUtf8("影(黒)"));
    EXPECT_EQ(opt2.parentWidget(), &frame) << "inside its frame, placed relative to it";
    // The row says 150, 600, which gives 10, 40 counted from the frame. Counted from the window
    // the option stands at 20, 50, as the frame itself is at 10, 10.
    EXPECT_EQ(opt2.geometry(), QRect(10, 40, 80, 20));
    // The index becomes part of the object name, so members of one array stay apart for findChild;
    // a control without an index keeps its bare name, as the last line of this test relies on.
    EXPECT_EQ(opt2.objectName(), "OptWaku(2)");
    EXPECT_NE(&t.get<QRadioButton>("OptWaku", 1), &opt2);
    EXPECT_EQ(t.find("OptWaku"), nullptr) << "an array member needs its index";
    EXPECT_EQ(t.get<QPushButton>("CmdOK").text(), "OK");
    EXPECT_EQ(t.get<QPushButton>("CmdOK").geometry(), QRect(220, 10, 80, 30));
    EXPECT_EQ(t.get<QLabel>("LblTitle").text(), QString::fromUtf8("見本"));
    // The row gives no width or height for this kind, so just the position can be checked against
    // the table: 90 / 15 = 6.
    EXPECT_EQ(t.get<forms::AutoLabel>("LblAuto").pos(), QPoint(6, 6));
    EXPECT_EQ(t.get<QPlainTextEdit>("TxtMemo").parentWidget(), &window);
    EXPECT_EQ(t.get<QLineEdit>("TxtSep").text(), "/");
    EXPECT_EQ(t.get<QCheckBox>("ChkSave").text(), QString::fromUtf8("保存"));
    EXPECT_FALSE(t.get<QComboBox>("CmbFont").isEditable());
    EXPECT_TRUE(t.get<QComboBox>("CmbSize").isEditable());
    // The caption of an editable combo box becomes its edit text, although the list holds no entry
    // "12".
    EXPECT_EQ(t.get<QComboBox>("CmbSize").currentText(), "12");
    // get throws when the control is missing or of another class, so the bare call is a check in
    // itself.
    t.get<QListWidget>("LstPhrase");
    EXPECT_EQ(t.get<QScrollBar>("HSclRed").orientation(), Qt::Horizontal);
    EXPECT_EQ(t.get<QScrollBar>("VSclUp").orientation(), Qt::Vertical);
    // A line covers both of its end points: from 1500 / 15 = 100 to 3000 / 15 = 200 are 101
    // pixels, and a height of 0 still takes one row.
    EXPECT_EQ(t.get<forms::LineControl>("Line1").geometry(), QRect(100, 40, 101, 1));
    // A negative width runs to the left: from x = 200 back to 100. The widget's rectangle starts
    // at the smaller end, so left is 100, and 600 / 15 = 40 rows become 41 with the end point.
    EXPECT_EQ(t.get<forms::LineControl>("Line2").geometry(), QRect(100, 200, 101, 41));
    // A shape, unlike a line, adds no pixel for an end point: 300 / 15 = 20.
    EXPECT_EQ(t.get<forms::ShapeControl>("Shape1").geometry(), QRect(300, 300, 20, 20));
    EXPECT_EQ(t.get<QLabel>("Img1").geometry(), QRect(300, 200, 32, 32));
    // One entry per row, with the members of an array counted one by one.
    EXPECT_EQ(t.entries().size(), std::size(kDialog));
    EXPECT_EQ(window.findChild<QPushButton*>("CmdOK"), &t.get<QPushButton>("CmdOK"));
}

TEST_F(ControlTableTest, AMissingOrMistakenControlIsReported) {
    ControlTable t(window, kDialog);
    // find answers a missing name with null, whereas get throws; code that may meet an absent
    // control has to use find.
    EXPECT_EQ(t.find("CmdCancel"), nullptr);
    EXPECT_THROW(t.get<QPushButton>("CmdCancel"), forms::ControlNotFound);
    EXPECT_THROW(t.get<QPushButton>("LblTitle"), forms::ControlNotFound) << "wrong kind";
    // The array has members 1 and 2, so the name alone being known is not enough.
    EXPECT_THROW(t.get<QRadioButton>("OptWaku", 3), forms::ControlNotFound);
}

TEST_F(ControlTableTest, BrokenTablesAreRefused) {
    // Name and index together make the key. The same name twice is fine with different indexes, as
    // for OptWaku above, but these two rows both have none.
    const ControlSpec twice[] = {
        {.name = "Cmd1", .kind = ControlKind::Button},
        {.name = "Cmd1", .kind = ControlKind::Button},
    };
    EXPECT_THROW(ControlTable(window, twice), std::logic_error);
    const ControlSpec noFrame[] = {
        {.name = "Opt1", .kind = ControlKind::OptionButton, .container = "FrameX"},
    };
    // The message to look for is the container's: FrameX appears in no row, so the option has no
    // parent to go into.
    EXPECT_THROW(ControlTable(window, noFrame), forms::ControlNotFound);
    // Here the container's name is found, and in an earlier row, but it belongs to a button. A
    // container has to be a frame.
    const ControlSpec notAFrame[] = {
        {.name = "Cmd1", .kind = ControlKind::Button},
        {.name = "Opt1", .kind = ControlKind::OptionButton, .container = "Cmd1"},
    };
    EXPECT_THROW(ControlTable(window, notAFrame), forms::ControlNotFound);
}

TEST_F(ControlTableTest, TheAutoLabelSizesItselfToItsLines) {
    // A child on the stack: it goes at the end of the test, before the window that is its parent,
    // so the window has nothing left to delete.
    forms::AutoLabel label(&window);
    label.setFont(forms::memoFont("", 12, 0, 0));
    // The metrics are a copy for the font set above. They no longer fit once the font changes at
    // the end of the test.
    const QFontMetrics fm(label.font());
    label.setText("");
    const QSize empty = label.size();
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), fm.height()) << "an empty label keeps one line";
    label.setText("abc");
    const QSize one = label.size();
    EXPECT_EQ(one.width(), fm.horizontalAdvance("abc"));
    EXPECT_EQ(one.height(), fm.height());
    for (const char* breaks : {"abc\r\nabcdef", "abc\nabcdef", "abc\rabcdef"}) {
        label.setText(breaks);
        // The width is that of the widest line, the height one fm.height() plus a lineSpacing()
        // for each further line. Were "\r\n" taken as two breaks, the first text would come out as
        // three lines and not two.
        EXPECT_EQ(label.size(), QSize(fm.horizontalAdvance("abcdef"), fm.height() + fm.lineSpacing())) << breaks;
    }
    label.setText("a\r\n\r\nb");
    // Three lines, the middle one empty: one height and two spacings. Counting "\r" and "\n" apart
    // would make five lines.
    EXPECT_EQ(label.height(), fm.height() + 2 * fm.lineSpacing()) << "an empty line counts";
    // A larger font resizes the label without a new text.
    label.setText("abc");
    // The text is again the "abc" measured in one, so a difference in size can come from the font
    // alone.
    label.setFont(forms::memoFont("", 24, 0, 0));
    EXPECT_GT(label.width(), one.width());
    EXPECT_GT(label.height(), one.height());
}

TEST_F(ControlTableTest, TheAutoLabelDrawsOnlyItsText) {
    window.resize(60, 30);
    // Red is in the low byte: 0x3296C8 is red C8 = 200, green 96 = 150, blue 32 = 50, the colour
    // counted as background below.
    window.setBackColor(0x3296C8);
    forms::AutoLabel label(&window);
    label.setText("&&&");  // drawn as it is: no access keys
    label.setTextColor(QColor(0, 0, 255));
    // At the window's corner, so that x and y of the label are also those of the picture.
    label.move(0, 0);
    QImage img(window.size(), QImage::Format_RGB32);
    // Black is neither the text's blue nor the background, so a pixel nobody painted counts for
    // neither.
    img.fill(Qt::black);
    window.render(&img);
    int blue = 0, background = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Just the pure colours are counted. Smoothed edges of the strokes are mixtures and
            // match neither, which is why the checks are lower bounds and not exact counts.
            if (c == qRgb(0, 0, 255)) ++blue;
            if (c == qRgb(200, 150, 50)) ++background;
        }
    // Between the strokes the window's background shows through.
    EXPECT_GT(background, label.width() * label.height() / 3);
    EXPECT_GT(blue, 0);
    // The width of three ampersands. Were "&&" read as one escaped character, the label would be
    // narrower.
    EXPECT_EQ(label.width(), QFontMetrics(label.font()).horizontalAdvance("&&&"));
}

// What the dialogs' tables give their controls beyond kind, place and caption.
// clang-format off
const ControlSpec kDesigned[] = {
    {.name = "Frame1", .kind = ControlKind::Frame, .left = 1080, .top = 2280, .width = 3135, .height = 975, .caption = "配色", .font = "ＭＳ ゴシック", .fontSize = 12},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 120, .top = 360, .width = 735, .height = 245, .caption = "黄", .index = 1, .container = "Frame1", .fontSize = 10.5, .foreColor = 0xFFFFFF, .backColor = 0x00FFFF, .border = true, .align = forms::Align::Centre},
    {.name = "Label2", .kind = ControlKind::AutoLabel, .left = 1320, .top = 240, .caption = "ﾌｾﾝﾊﾞﾝ  Ver2.7", .font = "System", .fontSize = 13.5, .foreColor = 0x008000},
    {.name = "Txt1", .kind = ControlKind::MultiLineTextBox, .left = 1080, .top = 120, .width = 4575, .height = 2055, .description = "メモの本文"},
    {.name = "HSclCol", .kind = ControlKind::HScrollBar, .left = 1080, .top = 1920, .width = 1935, .height = 270, .index = 0, .tabIndex = 45, .scrollMax = 255, .enabled = false},
    {.name = "ShapeCol", .kind = ControlKind::Shape, .left = 120, .top = 585, .width = 735, .height = 255, .borderWidth = 2, .visible = false},
    {.name = "ImgIcon", .kind = ControlKind::Image, .left = 600, .top = 120, .width = 480, .height = 480, .image = platform::ProgramIconImage},
    {.name = "CmdOK", .kind = ControlKind::Button, .left = 4320, .top = 3360, .width = 1335, .height = 495, .caption = "OK", .role = forms::ButtonRole::Default, .tabIndex = 0},
    {.name = "TxtLbl", .kind = ControlKind::TextBox, .left = 720, .top = 1200, .width = 2295, .height = 315, .tabIndex = 3},
    {.name = "CmdCan", .kind = ControlKind::Button, .left = 4320, .top = 4380, .width = 1335, .height = 495, .caption = "ｷｬﾝｾﾙ", .role = forms::ButtonRole::Cancel, .tabIndex = 1},
};
// clang-format on

class DesignedControlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
    fusen_test::FixedProgram fixed;
    // The tables of these tests name a default and a cancel button, which the dialog has to know.
    // gtest builds a new fixture for each test, so every table starts on an empty dialog.
    forms::DialogWindow dialog{fixed.program};
};

TEST_F(DesignedControlsTest, FontsColoursBordersAndRangesAreThoseOfTheTable) {
    dialog.setDesignFont("ＭＳ ゴシック", 12);
    ControlTable t(dialog, kDesigned);

    auto& swatch = t.get<forms::TextLabel>("LblBCol", 1);
    // The row gives a size and no font name. The name comes from Frame1, which has 12 points, and
    // the label's own 10.5 replaces just the size.
    EXPECT_EQ(swatch.font().pointSizeF(), 10.5);
    EXPECT_EQ(swatch.font().family(), forms::drawnFamily(QString::fromUtf8("ＭＳ ゴシック")))
        << "a size alone keeps the container's font";
    EXPECT_TRUE(swatch.bordered());
    EXPECT_TRUE(swatch.alignment() & Qt::AlignHCenter);
    EXPECT_EQ(swatch.palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // 0x00FFFF has FF in the low byte for red, FF for green and 00 for blue, which is yellow.
    EXPECT_EQ(swatch.palette().color(QPalette::Window), QColor(255, 255, 0)) << "red in the low byte";
    // A child widget does not paint the Window colour of its palette unless this is set, so the
    // palette check alone would not prove that the swatch is coloured.
    EXPECT_TRUE(swatch.autoFillBackground());
    QImage img(swatch.size(), QImage::Format_RGB32);
    swatch.render(&img);
    // The text colour of this row is white, so a border drawn with the text's pen would show as
    // white here.
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0)) << "the border is black whatever the text colour";
    // Two pixels in from the left and one above the bottom row: past the border, and clear of the
    // centred text, so the fill colour must be seen.
    EXPECT_EQ(img.pixel(2, swatch.height() - 2), qRgb(255, 255, 0));

    auto& version = t.get<forms::AutoLabel>("Label2");
    EXPECT_EQ(version.textColor(), QColor(0, 128, 0));
    EXPECT_EQ(version.font().pointSizeF(), 13.5);
    EXPECT_TRUE(version.font().bold()) << "System is a bold face";
    EXPECT_EQ(version.font().family(), forms::drawnFamily("System"));
    // The caption mixes Japanese with Latin letters, so the family that stands in for System must
    // have Japanese characters too.
    EXPECT_TRUE(QFontDatabase::writingSystems(version.font().family()).contains(QFontDatabase::Japanese));

    auto& text = t.get<QPlainTextEdit>("Txt1");
    EXPECT_EQ(text.lineWrapMode(), QPlainTextEdit::NoWrap) << "lines break only at line breaks";
    EXPECT_EQ(text.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    auto& bar = t.get<QScrollBar>("HSclCol", 0);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 255);
    EXPECT_FALSE(bar.isEnabled());
    // Another window for the second table, so its controls don't mix with those of the dialog. The
    // row of HSclRed has no scrollMax, which is what brings out the default.
    forms::HostWindow host(fixed.screen, forms::WindowRole::Main);
    EXPECT_EQ(ControlTable(host, kDialog).get<QScrollBar>("HSclRed").maximum(), 32767) << "the default range";

    auto& shape = t.get<forms::ShapeControl>("ShapeCol");
    EXPECT_EQ(shape.borderWidth(), 2);
    // isHidden and not isVisible: the dialog has not been shown, so isVisible would be false for
    // each child, also for those the table leaves visible.
    EXPECT_TRUE(shape.isHidden());

    const QPixmap icon = t.get<QLabel>("ImgIcon").pixmap();
    // QImage compares the format as well as the pixels, and a pixmap may hold its picture in
    // another format than the source; converting first leaves the pixels to decide.
    EXPECT_EQ(icon.toImage(), platform::ProgramIconImage().convertToFormat(icon.toImage().format()));

    EXPECT_EQ(dialog.defaultButton(), &t.get<QPushButton>("CmdOK"));
    EXPECT_EQ(dialog.cancelButton(), &t.get<QPushButton>("CmdCan"));
}

TEST_F(DesignedControlsTest, TheTabOrderIsTheTablesAndStartsAtItsFirst) {
    // In the table the rows stand as 45, 0, 3, 1, so an order taken from the rows instead of
    // tabIndex would fail here.
    ControlTable t(dialog, kDesigned);
    auto& ok = t.get<QPushButton>("CmdOK");
    auto& cancel = t.get<QPushButton>("CmdCan");
    auto& name = t.get<QLineEdit>("TxtLbl");
    auto& bar = t.get<QScrollBar>("HSclCol", 0);
    // The chain from tab 0 on, as Tab walks it (inner parts of a control left out).
    std::vector<QWidget*> chain;
    // The focus chain is a ring, so the walk ends by count and not at a last widget. A different
    // child of the dialog that takes the focus is put in as well: standing between two of the
    // four, it makes the comparison fail. Parts inside a control have another parent and are
    // passed over.
    for (QWidget* w = &ok; chain.size() < 4; w = w->nextInFocusChain())
        if (w == &ok || w == &cancel || w == &name || w == &bar)
            chain.push_back(w);
        else if (w->parentWidget() == &dialog && w->focusPolicy() != Qt::NoFocus)
            chain.push_back(w);
    EXPECT_EQ(chain, (std::vector<QWidget*>{&ok, &cancel, &name, &bar})) << "tab 0, 1, 3, 45";
    // The dialog is not shown, so the application has no focus widget to ask. QWidget::focusWidget
    // tells which child will get the focus once the window becomes active.
    EXPECT_EQ(dialog.focusWidget(), &ok) << "the window opens with the focus on tab 0";
}

// Every control a table builds is found by a screen reader, by role and by a name it can say.
TEST_F(DesignedControlsTest, ScreenReadersFindEveryControlByRoleAndName) {
    // clang-format off
    const ControlSpec table[] = {
        {.name = "CmdNew", .kind = ControlKind::Button, .description = "新規メモ"},
        {.name = "CmdHelp", .kind = ControlKind::Button, .caption = "ﾍﾙﾌﾟ(&H)"},
        {.name = "OptWaku", .kind = ControlKind::OptionButton, .caption = "影(&&黒)", .index = 2},
        {.name = "ChkBold", .kind = ControlKind::CheckBox, .caption = "太字"},
        {.name = "Frame2", .kind = ControlKind::Frame, .caption = "ﾌｫﾝﾄ"},
        {.name = "TxtSep", .kind = ControlKind::TextBox, .description = "区切文字"},
        {.name = "LstSien", .kind = ControlKind::ListBox, .index = 0, .description = "定型文"},
        {.name = "HSclCol", .kind = ControlKind::HScrollBar, .index = 0, .description = "赤"},
        {.name = "CmbFont", .kind = ControlKind::ComboBox, .description = "フォント名"},
        {.name = "Lbl1", .kind = ControlKind::AutoLabel, .caption = "買い物"},
        {.name = "LblRGB", .kind = ControlKind::Label, .caption = "赤：5", .index = 0},
        {.name = "CmdIme", .kind = ControlKind::Button, .caption = "A", .description = "日本語入力の切り替え"},
        {.name = "CmdPrev", .kind = ControlKind::Button, .caption = "<", .description = "前の月"},
        {.name = "CmdOne", .kind = ControlKind::Button, .caption = "&1", .description = "一つ目"},
        {.name = "LblEmpty", .kind = ControlKind::AutoLabel, .description = "緑の値"},
        {.name = "LblSample", .kind = ControlKind::Label, .description = "見本"},
        {.name = "ImgIcon", .kind = ControlKind::Image, .image = platform::ProgramIconImage, .description = "プログラムのアイコン"},
    };
    // clang-format on
    ControlTable t(dialog, table);
    // index is -1 for a control outside an array, as in the default of find; said is the name in
    // UTF-8.
    struct Expected {
        const char* name;
        int index;
        QAccessible::Role role;
        const char* said;
    };
    // A description is used where the caption says little: "<" is said as "前の月". A caption alone
    // is said without its access key mark: "ﾍﾙﾌﾟ(&H)" gives "ﾍﾙﾌﾟ(H)", and a doubled "&&" gives
    // one "&".
    const Expected expected[] = {
        {"CmdNew", -1, QAccessible::Button, "新規メモ"},
        {"CmdHelp", -1, QAccessible::Button, "ﾍﾙﾌﾟ(H)"},
        {"OptWaku", 2, QAccessible::RadioButton, "影(&黒)"},
        {"ChkBold", -1, QAccessible::CheckBox, "太字"},
        {"Frame2", -1, QAccessible::Grouping, "ﾌｫﾝﾄ"},
        {"TxtSep", -1, QAccessible::EditableText, "区切文字"},
        {"LstSien", 0, QAccessible::List, "定型文"},
        {"HSclCol", 0, QAccessible::Slider, "赤"},
        {"CmbFont", -1, QAccessible::ComboBox, "フォント名"},
        {"Lbl1", -1, QAccessible::StaticText, "買い物"},
        {"LblRGB", 0, QAccessible::StaticText, "赤：5"},
        {"CmdIme", -1, QAccessible::Button, "日本語入力の切り替え"},  // not its state letter
        {"CmdPrev", -1, QAccessible::Button, "前の月"},
        {"CmdOne", -1, QAccessible::Button, "一つ目"},
        {"LblEmpty", -1, QAccessible::StaticText, "緑の値"},  // says what it will show
        {"LblSample", -1, QAccessible::StaticText, "見本"},
        {"ImgIcon", -1, QAccessible::Graphic, "プログラムのアイコン"},
    };
    for (const Expected& e : expected) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t.find(e.name, e.index));
        // A null interface can't be asked for role or name, so the test stops here and names the
        // row.
        ASSERT_NE(a, nullptr) << e.name;
        // The scroll bar has to report Slider, which is not the role Qt gives a QScrollBar by
        // itself; the bars of this program set a value and scroll nothing.
        EXPECT_EQ(a->role(), e.role) << e.name;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(e.said)) << e.name;
    }
    // The self-sizing label is read with the text it shows now.
    t.get<forms::AutoLabel>("Lbl1").setText(QString::fromUtf8("会議 10時"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(t.find("Lbl1"))->text(QAccessible::Name),
              QString::fromUtf8("会議 10時"));
    // While the label was empty its description served as the name. As soon as there is a text,
    // the text is said and the description steps back.
    t.get<forms::AutoLabel>("LblEmpty").setText(QString::fromUtf8("緑：128"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(t.find("LblEmpty"))->text(QAccessible::Name),
              QString::fromUtf8("緑：128"));

    // Qt names a combo box by its value on Linux; a reader finds its name through its label.
    auto& font = t.get<QComboBox>("CmbFont");
    // The first entry becomes the current one, so the combo box now has a value that could be
    // taken for its name.
    font.addItem(QStringLiteral("Noto Sans CJK JP"));
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(&font);
    QStringList labels;
    // relations gives pairs of an interface and its relation; asking for Label yields the widgets
    // that label the combo box, and their names are collected.
    for (const auto& [label, relation] : combo->relations(QAccessible::Label)) labels << label->text(QAccessible::Name);
    EXPECT_TRUE(labels.contains(QString::fromUtf8("フォント名"))) << labels.join(u',').toStdString();
    EXPECT_EQ(combo->text(QAccessible::Description), QString::fromUtf8("フォント名"));
}

// Tab enters a group of options at the chosen one and the next Tab leaves the group, both ways.
TEST_F(DesignedControlsTest, TabEntersAGroupOfOptionsAtTheChosenOneAndLeavesItWithTheNext) {
    const ControlSpec table[] = {
        {.name = "TxtSep", .kind = ControlKind::TextBox, .tabIndex = 0},
        {.name = "Frame1", .kind = ControlKind::Frame, .caption = "枠"},
        {.name = "OptWaku",
         .kind = ControlKind::OptionButton,
         .caption = "なし",
         .index = 0,
         .container = "Frame1",
         .tabIndex = 1},
        {.name = "OptWaku",
         .kind = ControlKind::OptionButton,
         .caption = "影",
         .index = 1,
         .container = "Frame1",
         .tabIndex = 2},
        {.name = "OptWaku",
         .kind = ControlKind::OptionButton,
         .caption = "額",
         .index = 2,
         .container = "Frame1",
         .tabIndex = 3},
        {.name = "CmdOK", .kind = ControlKind::Button, .caption = "OK", .tabIndex = 4},
    };
    // The options hold tab 1 to 3 between the text box at 0 and the button at 4. Followed number
    // by number, Tab would stop at each option; as a group they count for one stop.
    ControlTable t(dialog, table);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto& text = t.get<QLineEdit>("TxtSep");
    auto& ok = t.get<QPushButton>("CmdOK");
    // First, middle and last option in turn: with 0 chosen the Tab onwards must skip 1 and 2, and
    // with 2 chosen the way back must skip 1 and 0.
    for (int chosen : {0, 1, 2}) {
        auto& option = t.get<QRadioButton>("OptWaku", chosen);
        option.setChecked(true);
        // Each round starts from the control before the group, whatever the round before left
        // behind.
        text.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Queued events are run before the focus is read, so that a change made through the queue
        // counts as well.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), &option)
            << "Tab lands on option " << chosen << ", not on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), &ok) << "the next Tab leaves the group from " << chosen;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        // Coming from behind, the nearest option is the last one, 2. The focus must still go to
        // the chosen one.
        EXPECT_EQ(QApplication::focusWidget(), &option) << "Shift+Tab comes back to option " << chosen;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), &text) << "and leaves it backwards from " << chosen;
    }
}

// The colour bars set a value: the keys move them as a slider moves, and a reader hears the value.
TEST_F(DesignedControlsTest, AValueBarMovesUpWithRightUpAndPageUpAndDownWithTheOthers) {
    const ControlSpec table[] = {
        {.name = "HSclCol", .kind = ControlKind::HScrollBar, .index = 0, .scrollMax = 255, .description = "赤"},
    };
    ControlTable t(dialog, table);
    auto& bar = t.get<QScrollBar>("HSclCol", 0);
    // Fixes the page step, so that 110 and 90 below follow from this line; the arrows move by
    // single steps of 1.
    bar.setPageStep(10);
    // A plain QScrollBar has its controls inverted, so there Up and PageUp lower the value. Here
    // they raise it, as on a slider, and End and Home go to the ends of the range, 255 and 0.
    const struct {
        Qt::Key key;
        int after;  // from 100
    } cases[] = {
        {Qt::Key_Right, 101}, {Qt::Key_Up, 101},      {Qt::Key_PageUp, 110}, {Qt::Key_Left, 99},
        {Qt::Key_Down, 99},   {Qt::Key_PageDown, 90}, {Qt::Key_End, 255},    {Qt::Key_Home, 0},
    };
    for (const auto& c : cases) {
        // Back to 100 for each key, as the expected values are not cumulative.
        bar.setValue(100);
        // Sent straight to the bar, so neither a shown window nor the focus is needed. The press
        // alone moves the value.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(&bar, &press);
        EXPECT_EQ(bar.value(), c.after) << QKeySequence(c.key).toString().toStdString();
    }
    bar.setValue(128);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Slider);
    // Readers get and set numbers through this interface; without it the calls below would go
    // through null.
    ASSERT_NE(a->valueInterface(), nullptr);
    EXPECT_EQ(a->valueInterface()->currentValue().toInt(), 128);
    EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), 255);
    // The value is also offered as text, for a reader that speaks it without asking for numbers.
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("128"));
    a->valueInterface()->setCurrentValue(7);
    EXPECT_EQ(bar.value(), 7) << "a reader may set the value itself";
}

TEST_F(ControlTableTest, ACentredSelfSizingLabelKeepsItsMiddle) {
    // clang-format off
    const ControlSpec table[] = {
        {.name = "LblHead", .kind = ControlKind::AutoLabel, .left = 1320, .top = 240, .caption = "12", .index = 0, .align = forms::Align::Centre},
        {.name = "LblRight", .kind = ControlKind::AutoLabel, .left = 1320, .top = 600, .caption = "12", .align = forms::Align::Right},
    };
    // clang-format on
    ControlTable t(window, table);
    auto& head = t.get<forms::AutoLabel>("LblHead", 0);
    auto& right = t.get<forms::AutoLabel>("LblRight");
    // Both anchors are taken once, from the first caption, and each later text is compared with
    // them. An error of rounding that grew from one text to the next would therefore show.
    const int middle = head.x() + head.width() / 2, edge = right.x() + right.width();
    // 1320 / 15 = 88. The table gives the left edge even for a centred label; its middle follows
    // from the width of the first caption.
    EXPECT_EQ(head.x(), 88) << "placed at its design left";
    for (const char* text : {"1", "12", "平成7 / 1995", ""}) {
        head.setText(QString::fromUtf8(text));
        right.setText(QString::fromUtf8(text));
        EXPECT_EQ(head.width(), QFontMetrics(head.font()).horizontalAdvance(QString::fromUtf8(text))) << text;
        // Halving an odd width loses half a pixel, so the middle may be off by one: with the
        // middle at 100 and a width of 7, x is 96 or 97 and x + 3 is 99 or 100.
        EXPECT_LE(std::abs(head.x() + head.width() / 2 - middle), 1) << text;
        // The right edge needs no halving, so it must be met exactly.
        EXPECT_EQ(right.x() + right.width(), edge) << text;
        EXPECT_EQ(head.y(), 16);
    }
    // Moved by the program, it keeps its middle at the new place.
    head.setText("12");
    head.move(head.x() + 50, head.y());
    // The new middle is read with the same text "12" still shown, so it differs from the old one
    // by the move. A label that went back to its first anchor would miss it by about 50 pixels on
    // the next line.
    const int moved = head.x() + head.width() / 2;
    head.setText(QString::fromUtf8("平成7 / 1995"));
    EXPECT_LE(std::abs(head.x() + head.width() / 2 - moved), 1);
}

}  // namespace

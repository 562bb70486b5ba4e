// Handlers bound by name from a table: each event reaches the handler of its control with the
// index of the array member; values set by the program raise the same events as the user's; a
// name without a control or an event the control does not have is refused.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "forms/controls/control_events.h"
#include "forms/controls/control_table.h"
#include "forms/dialog_window.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"

namespace {

using forms::ControlKind;
using forms::ControlSpec;
using forms::Event;

// clang-format off
const ControlSpec kControls[] = {
    {.name = "CmdOK", .kind = ControlKind::Button, .left = 120, .top = 120, .width = 1335, .height = 495, .caption = "OK"},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 120, .top = 720, .width = 735, .height = 245, .caption = "1", .index = 1},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 960, .top = 720, .width = 735, .height = 245, .caption = "2", .index = 2},
    {.name = "TxtSep", .kind = ControlKind::TextBox, .left = 120, .top = 1080, .width = 900, .height = 315},
    {.name = "Txt1", .kind = ControlKind::MultiLineTextBox, .left = 1200, .top = 1080, .width = 1500, .height = 900},
    {.name = "ChkBold", .kind = ControlKind::CheckBox, .left = 120, .top = 1500, .width = 855, .height = 375, .caption = "太字"},
    {.name = "OptWaku", .kind = ControlKind::OptionButton, .left = 120, .top = 2000, .width = 1095, .height = 375, .caption = "なし", .index = 1},
    {.name = "OptWaku", .kind = ControlKind::OptionButton, .left = 120, .top = 2400, .width = 1095, .height = 375, .caption = "影(黒)", .index = 2},
    {.name = "CmbFont", .kind = ControlKind::ComboBox, .left = 3000, .top = 120, .width = 2295, .height = 360},
    {.name = "CmbFontSize", .kind = ControlKind::DropDownCombo, .left = 3000, .top = 600, .width = 1095, .height = 360},
    {.name = "LstSien", .kind = ControlKind::ListBox, .left = 3000, .top = 1080, .width = 1500, .height = 1500, .index = 0},
    {.name = "HSclCol", .kind = ControlKind::HScrollBar, .left = 3000, .top = 2700, .width = 1935, .height = 270, .index = 2, .scrollMax = 255},
};
// clang-format on

class ControlEventsTest : public ::testing::Test {
protected:
    // Widgets can't be built before a QApplication exists, and the window and the controls are
    // members of the fixture. This runs once, ahead of the first fixture object.
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    // The window and the table are already built when the body runs. The handlers array ends with
    // the constructor while the events come later, in the tests, so nothing may depend on the
    // array itself living on. The lambdas capture this and write into the fixture.
    ControlEventsTest() {
        window.resizeTwips(6000, 3500);
        // A handler takes nothing, the array index, or the index and the mouse data; the names
        // that carry an index in kControls use the forms with an int. "Form" is no row of
        // kControls: it stands for the window itself.
        const forms::Binding handlers[] = {
            {"CmdOK", Event::Click, [this] { log("CmdOK_Click"); }},
            {"LblBCol", Event::Click, [this](int i) { log("LblBCol_Click", i); }},
            {"LblBCol", Event::DblClick, [this](int i) { log("LblBCol_DblClick", i); }},
            {"LblBCol", Event::MouseDown,
             [this](int i, const forms::MouseArgs& m) {
                 log("LblBCol_MouseDown", i);
                 // Holds the latest press alone, so a test has to read it before it sends the next
                 // one.
                 lastMouse = m;
             }},
            {"TxtSep", Event::Change, [this] { log("TxtSep_Change"); }},
            {"TxtSep", Event::LostFocus, [this] { log("TxtSep_LostFocus"); }},
            {"Txt1", Event::Change, [this] { log("Txt1_Change"); }},
            {"ChkBold", Event::Click, [this] { log("ChkBold_Click"); }},
            {"OptWaku", Event::Click, [this](int i) { log("OptWaku_Click", i); }},
            {"CmbFont", Event::Click, [this] { log("CmbFont_Click"); }},
            {"CmbFontSize", Event::Change, [this] { log("CmbFontSize_Change"); }},
            {"CmbFontSize", Event::Select, [this] { log("CmbFontSize_Select"); }},
            {"CmbFontSize", Event::LostFocus, [this] { log("CmbFontSize_LostFocus"); }},
            {"LstSien", Event::Click, [this](int i) { log("LstSien_Click", i); }},
            {"LstSien", Event::DblClick, [this](int i) { log("LstSien_DblClick", i); }},
            {"HSclCol", Event::Change, [this](int i) { log("HSclCol_Change", i); }},
            {"HSclCol", Event::Scroll, [this](int i) { log("HSclCol_Scroll", i); }},
            {"Form", Event::Activate, [this] { log("Form_Activate"); }},
        };
        // bind throws for a row it can't attach, so a wrong name or event in the array fails the
        // tests of this fixture before their bodies start.
        controls.bind(handlers);
    }

    // -1 marks a control outside an array, so index 0 still gets its brackets:
    // log("LstSien_Click", 0) stores LstSien_Click(0), while log("CmdOK_Click") stores the bare
    // name.
    void log(const std::string& what, int index = -1) {
        calls.push_back(index < 0 ? what : what + "(" + std::to_string(index) + ")");
    }
    // Hands over the log and leaves it empty, so an expectation sees just what was raised since
    // the last call. Events a test does not care about must be taken too, or they turn up in the
    // next comparison.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    using Calls = std::vector<std::string>;

    // The order of these members matters: window is built from fixed.program and controls from
    // window. They are destroyed in reverse, so the table goes before its window.
    fusen_test::FixedProgram fixed;
    forms::DialogWindow window{fixed.program};
    forms::ControlTable controls{window, kControls};
    std::vector<std::string> calls;
    forms::MouseArgs lastMouse;
};

TEST_F(ControlEventsTest, ClicksAndMouseButtonsReachTheHandlerOfTheArrayMember) {
    controls.get<QPushButton>("CmdOK").click();
    EXPECT_EQ(take(), Calls{"CmdOK_Click"});

    auto& second = controls.get<forms::TextLabel>("LblBCol", 2);
    // The point is in pixels of the label, the handler gets twips. At 15 twips to the pixel, (10,
    // 5) must arrive as 10 × 15 = 150 and 5 × 15 = 75.
    QTest::mouseClick(&second, Qt::LeftButton, {}, QPoint(10, 5));
    // The press comes before the click, and both carry index 2 although the two labels share one
    // name. The outer parentheses keep the comma in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(take(), (Calls{"LblBCol_MouseDown(2)", "LblBCol_Click(2)"}));
    EXPECT_EQ(lastMouse.button, forms::kLeftButton);
    EXPECT_EQ(lastMouse.x, 150.f) << "twips of the label";
    EXPECT_EQ(lastMouse.y, 75.f);

    QTest::mouseClick(&controls.get<forms::TextLabel>("LblBCol", 1), Qt::RightButton, Qt::ShiftModifier, QPoint(3, 3));
    EXPECT_EQ(take(), Calls{"LblBCol_MouseDown(1)"}) << "a right click is no click";
    EXPECT_EQ(lastMouse.button, forms::kRightButton);
    EXPECT_EQ(lastMouse.shift, forms::kShiftMask);

    QTest::mouseDClick(&second, Qt::LeftButton, {}, QPoint(10, 5));
    // QTest sends presses and releases along with the double click, so other entries are logged as
    // well. The check asks just that the double click is among them.
    const Calls dbl = take();
    EXPECT_NE(std::find(dbl.begin(), dbl.end(), "LblBCol_DblClick(2)"), dbl.end());
}

TEST_F(ControlEventsTest, ValuesSetByTheProgramRaiseTheSameEventsAsTheUsers) {
    // In Qt, setText raises textChanged but not textEdited, so a Change event tied to the latter
    // would miss this line.
    controls.get<QLineEdit>("TxtSep").setText("/");
    controls.get<QPlainTextEdit>("Txt1").setPlainText("abc");
    EXPECT_EQ(take(), (Calls{"TxtSep_Change", "Txt1_Change"}));

    auto& bold = controls.get<QCheckBox>("ChkBold");
    bold.setChecked(true);
    bold.setChecked(true);  // no change, no event
    bold.setChecked(false);
    // Three calls but two changes of state, off to on and on to off. setChecked emits toggled and
    // not clicked, so the event has to follow the state and not the mouse.
    EXPECT_EQ(take(), (Calls{"ChkBold_Click", "ChkBold_Click"}));

    // Selecting one option clears the other: only the selected one reports.
    controls.get<QRadioButton>("OptWaku", 2).setChecked(true);
    // Two buttons change here: 2 goes off and 1 goes on. A handler run on each toggle would log
    // OptWaku_Click(2) a second time.
    controls.get<QRadioButton>("OptWaku", 1).setChecked(true);
    EXPECT_EQ(take(), (Calls{"OptWaku_Click(2)", "OptWaku_Click(1)"}));

    auto& font = controls.get<QComboBox>("CmbFont");
    font.addItems({"IPAGothic", "IPAMincho"});
    take();  // a list without typing selects its first entry as it fills
    // Entry 0 is already the current one after the filling, so it takes entry 1 to make a change
    // that can be reported.
    font.setCurrentIndex(1);
    EXPECT_EQ(take(), Calls{"CmbFont_Click"});

    auto& size = controls.get<QComboBox>("CmbFontSize");
    size.addItems({"8", "9"});
    // Drops whatever the filling raised, so that the first entry checked below comes from the
    // typed text.
    take();
    size.setEditText("12");
    size.setCurrentIndex(1);
    // The typed "12" runs first, hence Change at the front. Choosing "9" alters the edit text as
    // well as the selection, so the order and number of the later entries are left open.
    const Calls sized = take();
    EXPECT_EQ(sized.front(), "CmbFontSize_Change");
    EXPECT_NE(std::find(sized.begin(), sized.end(), "CmbFontSize_Select"), sized.end());

    auto& list = controls.get<QListWidget>("LstSien", 0);
    list.addItems({"SPC", QString::fromUtf8("改行")});
    list.setCurrentRow(1);
    // There was no take after addItems, so the single entry also shows that filling a list raises
    // no Click, unlike the combo box above.
    EXPECT_EQ(take(), Calls{"LstSien_Click(0)"});
    // What the list view reports for a double click on an entry.
    emit list.itemDoubleClicked(list.item(1));
    EXPECT_EQ(take(), Calls{"LstSien_DblClick(0)"});
}

TEST_F(ControlEventsTest, AScrollBarReportsStepsWhileDraggedAndTheValueWhenLetGo) {
    auto& bar = controls.get<QScrollBar>("HSclCol", 2);
    bar.setValue(5);
    EXPECT_EQ(take(), Calls{"HSclCol_Change(2)"});
    // From here on the bar counts as dragged: new positions are reported as Scroll and Change is
    // held back. Both positions below differ from the one before them; Qt ignores a position that
    // is already set.
    bar.setSliderDown(true);
    bar.setSliderPosition(40);
    bar.setSliderPosition(60);
    EXPECT_EQ(take(), (Calls{"HSclCol_Scroll(2)", "HSclCol_Scroll(2)"}));
    bar.setSliderDown(false);
    // Two steps were passed but one Change is raised, on letting go, and the value is then the
    // last position, 60, and no longer 5.
    EXPECT_EQ(take(), Calls{"HSclCol_Change(2)"});
    EXPECT_EQ(bar.value(), 60);
}

TEST_F(ControlEventsTest, LeavingAControlAndActivatingTheWindow) {
    window.show();
    // Focus events reach widgets of an active window, so the rest of the test has no meaning
    // without this; hence ASSERT and not EXPECT.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(take(), Calls{"Form_Activate"});

    auto& sep = controls.get<QLineEdit>("TxtSep");
    sep.setFocus();
    // CmdOK has no LostFocus row, so moving on from it later logs nothing and each expectation
    // holds the control just left.
    controls.get<QPushButton>("CmdOK").setFocus();
    EXPECT_EQ(take(), Calls{"TxtSep_LostFocus"});

    // An editable combo box is left once, whichever of its parts held the focus.
    auto& size = controls.get<QComboBox>("CmbFontSize");
    size.setFocus();
    sep.setFocus();
    EXPECT_EQ(take(), Calls{"CmbFontSize_LostFocus"});
    // Hidden while calls still exists. TxtSep has the focus at this point, its LostFocus handler
    // writes to calls, and calls is destroyed before the controls and the window.
    window.hide();
}

// Swatches are labels in the tab order: they take the focus, show it, and answer the keys of a
// click, so that every handler written for the mouse also serves the keyboard.
const ControlSpec kSwatches[] = {
    {.name = "CmdOK",
     .kind = ControlKind::Button,
     .left = 120,
     .top = 120,
     .width = 1335,
     .height = 495,
     .caption = "OK",
     .role = forms::ButtonRole::Default,
     .tabIndex = 0},
    {.name = "LblCol",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 720,
     .width = 735,
     .height = 245,
     .caption = "1",
     .index = 1,
     .backColor = 0xFFFFFF,
     .border = true,
     .tabIndex = 1},
    {.name = "LblCol",
     .kind = ControlKind::Label,
     .left = 960,
     .top = 720,
     .width = 735,
     .height = 245,
     .caption = "2",
     .index = 2,
     .backColor = 0xFFFFFF,
     .border = true,
     .tabIndex = 1},
    {.name = "LblHint",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 1080,
     .width = 1500,
     .height = 245,
     .caption = "左ｸﾘｯｸ"},
    {.name = "HSclCol",
     .kind = ControlKind::HScrollBar,
     .left = 120,
     .top = 1440,
     .width = 1935,
     .height = 270,
     .tabIndex = 2,
     .scrollMax = 255},
};

class FocusableLabelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    // The window is shown and made active for every test here, since the tests are about where the
    // focus goes. A fatal ASSERT can't stand in a constructor, so a window that stays inactive is
    // reported and the test body still runs.
    FocusableLabelTest() {
        window.resizeTwips(4000, 2000);
        const forms::Binding handlers[] = {
            {"CmdOK", Event::Click, [this] { calls.push_back("CmdOK_Click"); }},
            {"LblCol", Event::Click, [this](int i) { calls.push_back("LblCol_Click(" + std::to_string(i) + ")"); }},
            {"LblCol", Event::MouseDown,
             [this](int i, const forms::MouseArgs& m) {
                 // The button is part of the entry, so that a key acting as the right button can
                 // be told from one acting as the left.
                 calls.push_back("LblCol_MouseDown(" + std::to_string(i) + "," + std::to_string(m.button) + ")");
             }},
        };
        controls.bind(handlers);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    std::vector<std::string> take() { return std::exchange(calls, {}); }
    using Calls = std::vector<std::string>;

    // Pixels the control leaves unpainted stay black in each picture, so two shots differ only
    // where the control itself draws differently.
    static QImage shot(QWidget& w) {
        QImage image(w.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        w.render(&image);
        return image;
    }

    fusen_test::FixedProgram fixed;
    forms::DialogWindow window{fixed.program};
    forms::ControlTable controls{window, kSwatches};
    std::vector<std::string> calls;
};

TEST_F(FocusableLabelTest, TabReachesTheSwatchesInOrderAndAPlainLabelNever) {
    auto& first = controls.get<forms::TextLabel>("LblCol", 1);
    auto& second = controls.get<forms::TextLabel>("LblCol", 2);
    // LblHint has no tabIndex in kSwatches; that is what keeps it out of the focus, while the two
    // LblCol rows have one.
    EXPECT_EQ(controls.get<QWidget>("LblHint").focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &controls.get<QWidget>("CmdOK")) << "a click leaves the focus where it was";
    EXPECT_EQ(QApplication::focusWidget(), &controls.get<QWidget>("CmdOK"));
    // The walk starts at CmdOK, tab 0. The two swatches share tab 1 and follow in table order,
    // then comes the bar at tab 2, and the last Tab wraps round to CmdOK.
    const QWidget* expected[] = {&first, &second, &controls.get<QWidget>("HSclCol"), &controls.get<QWidget>("CmdOK")};
    for (const QWidget* w : expected) {
        // Each key goes to whatever holds the focus now, so a step that lands wrong also puts the
        // following ones off.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w)
            << "after " << QApplication::focusWidget()->objectName().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &controls.get<QWidget>("HSclCol"));
}

TEST_F(FocusableLabelTest, KeysOnASwatchAreTheClicksOfItsMouseButtons) {
    auto& second = controls.get<forms::TextLabel>("LblCol", 2);
    second.setFocus(Qt::TabFocusReason);
    const int left = forms::kLeftButton, right = forms::kRightButton;
    // The calls in a row are the expected ones, not the fixture's log. A key for the right button
    // gives MouseDown with no Click, and an ordinary letter gives nothing.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Calls calls;
    } cases[] = {
        {Qt::Key_Space, Qt::NoModifier, {"LblCol_MouseDown(2," + std::to_string(left) + ")", "LblCol_Click(2)"}},
        {Qt::Key_Return, Qt::NoModifier, {"LblCol_MouseDown(2," + std::to_string(left) + ")", "LblCol_Click(2)"}},
        {Qt::Key_Enter, Qt::KeypadModifier, {"LblCol_MouseDown(2," + std::to_string(left) + ")", "LblCol_Click(2)"}},
        {Qt::Key_F10, Qt::ShiftModifier, {"LblCol_MouseDown(2," + std::to_string(right) + ")"}},
        {Qt::Key_Menu, Qt::NoModifier, {"LblCol_MouseDown(2," + std::to_string(right) + ")"}},
        {Qt::Key_A, Qt::NoModifier, {}},
    };
    for (const auto& c : cases) {
        QTest::keyClick(&second, c.key, c.mods);
        // CmdOK has the default role, so an Enter that went on from the swatch to the dialog would
        // add CmdOK_Click and break the equality.
        EXPECT_EQ(take(), c.calls) << "key " << c.key << ": Enter on a swatch is not the default button's";
        EXPECT_EQ(QApplication::focusWidget(), &second);
    }
    // Once the focus has gone on, Enter is the default button's again.
    controls.get<QWidget>("HSclCol").setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(take(), Calls{"CmdOK_Click"});
}

TEST_F(FocusableLabelTest, TheFocusedSwatchAndScrollBarShowAMark) {
    for (QWidget* w : {&controls.get<QWidget>("LblCol", 1), &controls.get<QWidget>("HSclCol")}) {
        // Takes the focus away first, so that the picture without the mark is really one without
        // focus.
        controls.get<QWidget>("CmdOK").setFocus(Qt::TabFocusReason);
        const QImage without = shot(*w);
        // The reason given is the keyboard's, because Qt styles may draw a focus frame only after
        // the keyboard has moved the focus.
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
        EXPECT_NE(shot(*w), without) << w->objectName().toStdString();
    }
}

TEST_F(ControlEventsTest, ABindingWithoutItsControlOrEventIsRefused) {
    // The fixture has already bound its own handlers, so each bind below is a further call with a
    // single row, and the row alone decides the outcome. CmdCancel is not in kControls.
    const forms::Binding noControl[] = {{"CmdCancel", Event::Click, [] {}}};
    EXPECT_THROW(controls.bind(noControl), forms::ControlNotFound);
    // The control exists this time but a button has no Scroll, so the exception is of another type
    // than for a missing name.
    const forms::Binding noEvent[] = {{"CmdOK", Event::Scroll, [] {}}};
    EXPECT_THROW(controls.bind(noEvent), std::logic_error);
    // "Form" takes Activate, as the constructor shows, but not Click.
    const forms::Binding notOnForm[] = {{"Form", Event::Click, [] {}}};
    EXPECT_THROW(controls.bind(notOnForm), std::logic_error);
    // An empty std::function would otherwise throw when called, at the first click; it is refused
    // while binding, where the row at fault is known.
    const forms::Binding noHandler[] = {{"CmdOK", Event::Click, std::function<void()>()}};
    EXPECT_THROW(controls.bind(noHandler), std::logic_error);
}

}  // namespace

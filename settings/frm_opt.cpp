/*
 * Runs a modal dialog in which user actions change a draft and the settings are touched only when
 * OK commits it. The constructor builds the controls from a table, attaches the Shift-JIS guards,
 * binds the handlers and then calls Form_Load, which relies on those handlers to fill in captions
 * and enabled states. After that, control events go to the X_Click and X_Change methods, which
 * pass the value to the draft and redraw whatever depends on it. The name box and the colour bars
 * act on the draft's selected swatch, so they do nothing until a swatch has been pressed.
 */
#include "settings/frm_opt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/colour_text.h"
#include "core/colour_words.h"
#include "core/settings_not_saved.h"
#include "forms/controls/control_accessibility.h"
#include "forms/controls/control_events.h"
#include "forms/controls/controls.h"
#include "forms/dialog_window.h"
#include "forms/text/dialog_routines.h"
#include "platform/qt/qt_text.h"
#include "settings/settings_view.h"
#include "sjis/sjis.h"

namespace settings {
namespace {

using K = forms::ControlKind;
using forms::ButtonRole;

// Text boxes are designed this high and set lower when the dialog opens.
constexpr int kDesignedBoxHeight = 405;
// At 96 dpi a pixel is 15 twips, so this is 21 pixels against the designed 27. The day-count boxes
// stand 360 twips apart: at the designed height the one at 720 would reach 1125 and cover the top
// of the next at 1080, while at this height it ends at 1035.
constexpr int kBoxHeight = 315;

// The layout in twips, one row per control; a control inside a frame is placed relative to the
// frame. Tab order as designed: the buttons first, the colour bars last; the swatches share the
// place of the name box and come before it. The buttons have the dialog's font like every other
// control: in a smaller one of their own their half-width captions were hard to read.
// clang-format off
constexpr forms::ControlSpec kControls[] = {
    {.name = "FrameCol", .kind = K::Frame, .left = 120, .top = 0, .width = 3135, .height = 3135, .caption = "配色"},
    {.name = "LblCol", .kind = K::Label, .left = 120, .top = 360, .width = 735, .height = 240, .index = 1, .container = "FrameCol", .fontSize = 10.5, .border = true, .tabIndex = 3},
    {.name = "LblCol", .kind = K::Label, .left = 840, .top = 360, .width = 735, .height = 240, .index = 2, .container = "FrameCol", .fontSize = 10.5, .border = true, .tabIndex = 3},
    {.name = "LblCol", .kind = K::Label, .left = 1560, .top = 360, .width = 735, .height = 240, .index = 3, .container = "FrameCol", .fontSize = 10.5, .border = true, .tabIndex = 3},
    {.name = "LblCol", .kind = K::Label, .left = 2280, .top = 360, .width = 735, .height = 240, .index = 4, .container = "FrameCol", .fontSize = 10.5, .border = true, .tabIndex = 3},
    {.name = "LblCol", .kind = K::Label, .left = 120, .top = 585, .width = 735, .height = 240, .index = 5, .container = "FrameCol", .fontSize = 10.5, .border = true, .tabIndex = 3},
    {.name = "LblCol", .kind = K::Label, .left = 840, .top = 585, .width = 735, .height = 240, .index = 6, .container = "FrameCol", .fontSize = 10.5, .border = true, .tabIndex = 3},
    {.name = "LblCol", .kind = K::Label, .left = 1560, .top = 585, .width = 735, .height = 240, .index = 7, .container = "FrameCol", .fontSize = 10.5, .border = true, .tabIndex = 3},
    {.name = "LblCol", .kind = K::Label, .left = 2280, .top = 585, .width = 735, .height = 240, .index = 8, .container = "FrameCol", .fontSize = 10.5, .border = true, .tabIndex = 3},
    {.name = "ShapeCol", .kind = K::Shape, .left = 120, .top = 585, .width = 735, .height = 255, .container = "FrameCol", .borderWidth = 2},
    {.name = "LblHint", .kind = K::AutoLabel, .left = 120, .top = 855, .caption = "左ｸﾘｯｸ:背景 右ｸﾘｯｸ:文字", .container = "FrameCol", .fontSize = 9},
    {.name = "LblName", .kind = K::AutoLabel, .left = 120, .top = 1200, .caption = "名称", .container = "FrameCol"},
    {.name = "TxtLbl", .kind = K::TextBox, .left = 720, .top = 1200, .width = 2295, .height = kDesignedBoxHeight, .container = "FrameCol", .fontSize = 10.5, .tabIndex = 3, .description = "配色の名称", .enabled = false},
    {.name = "Line1", .kind = K::Line, .left = 120, .top = 1680, .width = 2880, .height = 0, .container = "FrameCol"},
    {.name = "LblRGB", .kind = K::AutoLabel, .left = 120, .top = 1920, .index = 0, .container = "FrameCol", .description = "赤の値"},
    {.name = "LblRGB", .kind = K::AutoLabel, .left = 120, .top = 2280, .index = 1, .container = "FrameCol", .description = "緑の値"},
    {.name = "LblRGB", .kind = K::AutoLabel, .left = 120, .top = 2640, .index = 2, .container = "FrameCol", .description = "青の値"},
    {.name = "HSclCol", .kind = K::HScrollBar, .left = 1080, .top = 1920, .width = 1935, .height = 270, .index = 0, .container = "FrameCol", .tabIndex = 45, .scrollMin = kBarMin, .scrollMax = kBarMax, .description = "赤", .enabled = false},
    {.name = "HSclCol", .kind = K::HScrollBar, .left = 1080, .top = 2280, .width = 1935, .height = 270, .index = 1, .container = "FrameCol", .tabIndex = 46, .scrollMin = kBarMin, .scrollMax = kBarMax, .description = "緑", .enabled = false},
    {.name = "HSclCol", .kind = K::HScrollBar, .left = 1080, .top = 2640, .width = 1935, .height = 270, .index = 2, .container = "FrameCol", .tabIndex = 47, .scrollMin = kBarMin, .scrollMax = kBarMax, .description = "青", .enabled = false},

    {.name = "Frame1", .kind = K::Frame, .left = 3360, .top = 0, .width = 1335, .height = 2295, .caption = "枠"},
    {.name = "OptWaku", .kind = K::OptionButton, .left = 120, .top = 360, .width = 1095, .height = 375, .caption = "なし", .index = 1, .container = "Frame1", .tabIndex = 4},
    {.name = "OptWaku", .kind = K::OptionButton, .left = 120, .top = 720, .width = 1095, .height = 375, .caption = "影(黒)", .index = 2, .container = "Frame1", .tabIndex = 5},
    {.name = "OptWaku", .kind = K::OptionButton, .left = 120, .top = 1080, .width = 1095, .height = 375, .caption = "〃(色)", .index = 3, .container = "Frame1", .tabIndex = 6},
    {.name = "OptWaku", .kind = K::OptionButton, .left = 120, .top = 1440, .width = 1095, .height = 375, .caption = "額(細)", .index = 4, .container = "Frame1", .tabIndex = 7},
    {.name = "OptWaku", .kind = K::OptionButton, .left = 120, .top = 1800, .width = 1095, .height = 375, .caption = "〃(太)", .index = 5, .container = "Frame1", .tabIndex = 8},

    {.name = "Frame2", .kind = K::Frame, .left = 4800, .top = 0, .width = 2535, .height = 1935, .caption = "ﾌｫﾝﾄ"},
    {.name = "CmbFont", .kind = K::ComboBox, .left = 120, .top = 360, .width = 2295, .height = 360, .container = "Frame2", .tabIndex = 9, .description = "フォント名"},
    {.name = "CmbFontSize", .kind = K::DropDownCombo, .left = 1320, .top = 960, .width = 1095, .height = 360, .container = "Frame2", .tabIndex = 10, .description = "フォント サイズ"},
    {.name = "ChkBold", .kind = K::CheckBox, .left = 360, .top = 1440, .width = 855, .height = 375, .caption = "太字", .container = "Frame2", .tabIndex = 11},
    {.name = "ChkItalic", .kind = K::CheckBox, .left = 1440, .top = 1440, .width = 855, .height = 375, .caption = "斜体", .container = "Frame2", .tabIndex = 12},

    {.name = "ChkSave", .kind = K::CheckBox, .left = 4920, .top = 2040, .width = 2295, .height = 270, .caption = "変更時に毎回保存", .tabIndex = 13},
    {.name = "LblSample", .kind = K::Label, .left = 3360, .top = 2400, .width = 3975, .height = 735, .fontSize = 9.75, .border = true, .description = "見本"},

    {.name = "CmdOK", .kind = K::Button, .left = 7560, .top = 240, .width = 1335, .height = 495, .caption = "OK", .role = ButtonRole::Default, .tabIndex = 0},
    {.name = "CmdCan", .kind = K::Button, .left = 7560, .top = 840, .width = 1335, .height = 495, .caption = "ｷｬﾝｾﾙ", .role = ButtonRole::Cancel, .tabIndex = 1},
    {.name = "CmdHelp", .kind = K::Button, .left = 7560, .top = 1440, .width = 1335, .height = 495, .caption = "ﾍﾙﾌﾟ", .tabIndex = 2},

    {.name = "Frame7", .kind = K::Frame, .left = 120, .top = 3240, .width = 8895, .height = 2415, .caption = "日付書式"},
    {.name = "Frame9", .kind = K::Frame, .left = 120, .top = 360, .width = 2775, .height = 1935, .caption = "漢字／英字", .container = "Frame7"},
    {.name = "OptKanEi", .kind = K::OptionButton, .left = 120, .top = 360, .width = 2535, .height = 375, .index = 1, .container = "Frame9", .tabIndex = 14},
    {.name = "OptKanEi", .kind = K::OptionButton, .left = 120, .top = 720, .width = 2535, .height = 375, .index = 2, .container = "Frame9", .tabIndex = 15},
    {.name = "LblSep", .kind = K::AutoLabel, .left = 360, .top = 1155, .caption = "区切文字", .container = "Frame9"},
    {.name = "TxtSep", .kind = K::TextBox, .left = 1440, .top = 1120, .width = 300, .height = kDesignedBoxHeight, .container = "Frame9", .fontSize = 10.5, .tabIndex = 16, .description = "区切文字"},
    {.name = "Frame8", .kind = K::Frame, .left = 3000, .top = 360, .width = 1455, .height = 1935, .caption = "年", .container = "Frame7"},
    {.name = "OptNen", .kind = K::OptionButton, .left = 120, .top = 360, .width = 1215, .height = 375, .index = 1, .container = "Frame8", .tabIndex = 17},
    {.name = "OptNen", .kind = K::OptionButton, .left = 120, .top = 720, .width = 1215, .height = 375, .index = 2, .container = "Frame8", .tabIndex = 18},
    {.name = "OptNen", .kind = K::OptionButton, .left = 120, .top = 1080, .width = 1215, .height = 375, .index = 3, .container = "Frame8", .tabIndex = 19},
    {.name = "OptNen", .kind = K::OptionButton, .left = 120, .top = 1440, .width = 1215, .height = 375, .caption = "なし", .index = 4, .container = "Frame8", .tabIndex = 20},
    {.name = "Frame10", .kind = K::Frame, .left = 4560, .top = 360, .width = 1215, .height = 1935, .caption = "曜日", .container = "Frame7"},
    {.name = "OptYou", .kind = K::OptionButton, .left = 120, .top = 360, .width = 855, .height = 375, .index = 1, .container = "Frame10", .tabIndex = 21},
    {.name = "OptYou", .kind = K::OptionButton, .left = 120, .top = 720, .width = 855, .height = 375, .index = 2, .container = "Frame10", .tabIndex = 22},
    {.name = "OptYou", .kind = K::OptionButton, .left = 120, .top = 1080, .width = 855, .height = 375, .index = 3, .container = "Frame10", .tabIndex = 23},
    {.name = "OptYou", .kind = K::OptionButton, .left = 120, .top = 1440, .width = 855, .height = 375, .caption = "なし", .index = 4, .container = "Frame10", .tabIndex = 24},
    {.name = "Frame3", .kind = K::Frame, .left = 5880, .top = 360, .width = 2895, .height = 1935, .caption = "残／経過日数", .container = "Frame7"},
    {.name = "LblNokori", .kind = K::AutoLabel, .left = 120, .top = 390, .caption = "残り", .container = "Frame3"},
    {.name = "TxtFmt", .kind = K::TextBox, .left = 720, .top = 360, .width = 1935, .height = kDesignedBoxHeight, .index = 0, .container = "Frame3", .tabIndex = 25, .description = "残り日数の書式"},
    {.name = "LblToday", .kind = K::AutoLabel, .left = 120, .top = 720, .caption = "当日", .container = "Frame3"},
    {.name = "TxtFmt", .kind = K::TextBox, .left = 720, .top = 720, .width = 1935, .height = kDesignedBoxHeight, .index = 1, .container = "Frame3", .tabIndex = 26, .description = "当日の書式"},
    {.name = "LblKeika", .kind = K::AutoLabel, .left = 120, .top = 1080, .caption = "経過", .container = "Frame3"},
    {.name = "TxtFmt", .kind = K::TextBox, .left = 720, .top = 1080, .width = 1935, .height = kDesignedBoxHeight, .index = 2, .container = "Frame3", .tabIndex = 27, .description = "経過日数の書式"},
    {.name = "LblAt", .kind = K::AutoLabel, .left = 120, .top = 1560, .caption = "@ の位置に日数が挿入されます。", .container = "Frame3", .fontSize = 9},
};
// clang-format on

// The controls take the dialog's font as they are built, so the font comes first.
forms::DialogWindow& withDesignFont(forms::DialogWindow& dialog) {
    // This runs inside the constructor's initialiser list, after the base window exists but before
    // the control table does. Set in the constructor's body instead, the font would come too late
    // for controls that are already built.
    dialog.setDesignFont("ＭＳ ゴシック", 12);
    // Handing the dialog back lets the call stand as the first argument of the control table,
    // which ties the order of the two steps together.
    return dialog;
}

}  // namespace

// Members are initialised in the order the header declares them, so the controls exist before the
// draft and the stored texts are made. The draft takes its starting values from the settings and
// one reading of the clock. The three day-count texts follow the order of the TxtFmt indices:
// remaining, today, elapsed.
FrmOpt::FrmOpt(core::Program& program, customcontrol::FontListControl& fntCtl, QWidget* parent)
    : DialogWindow(program, parent),
      program_(program),
      fntCtl_(fntCtl),
      controls_(withDesignFont(*this), kControls),
      draft_(program.settings, program.services.clock->now()),
      dayTexts_{platform::StoredText(program.settings.Default.Nokori, sjis::Reading::Memo),
                platform::StoredText(program.settings.Default.Today, sjis::Reading::Memo),
                platform::StoredText(program.settings.Default.Keika, sjis::Reading::Memo)} {
    setCaption(sjis::lit("設定 - 表示画面"));
    setHelpContext(kHelpContext);
    setControlMenu(false);
    // The outermost controls set this size: Frame7 ends at 120 + 8895 = 9015 across and 3240 +
    // 2415 = 5655 down, which leaves margins of 120 and 105 twips. A control placed beyond them
    // needs a larger window.
    resizeTwips(9135, 5760);
    // The selection frame lies over the swatches; the swatch under it takes the clicks.
    controls_.get<forms::ShapeControl>("ShapeCol").setAttribute(Qt::WA_TransparentForMouseEvents);
    // By default Qt adds the text typed in an editable combo box to its list when Enter is
    // pressed. Here a typed size is only a value for the sample, and the list keeps the entries it
    // was filled with.
    for (const char* combo : {"CmbFontSize"}) controls_.get<QComboBox>(combo).setInsertPolicy(QComboBox::NoInsert);

    // The boxes refuse what Shift-JIS cannot hold before their own rules see the text.
    nameGuard_ = forms::SjisGuard::attach(&controls_.get<QLineEdit>("TxtLbl"), program, sjis::Reading::Plain);
    // This guard's pointer is not kept, because the separator is put into its box with a plain
    // setText. The name and day-count guards are kept since their texts are loaded through them
    // later.
    forms::SjisGuard::attach(&controls_.get<QLineEdit>("TxtSep"), program, sjis::Reading::Plain);
    for (int i = 0; i < 3; ++i)
        dayGuards_[static_cast<std::size_t>(i)] =
            forms::SjisGuard::attach(&controls_.get<QLineEdit>("TxtFmt", i), program, sjis::Reading::Memo);

    // A handler for a control with several copies receives the control's index from the table: 1
    // to 8 for swatches, 1 upwards for option buttons, but 0 to 2 for the colour bars and the
    // day-count boxes. The methods convert to array positions themselves where they need to.
    const forms::Binding handlers[] = {
        {"LblCol", forms::Event::MouseDown, [this](int i, const forms::MouseArgs& m) { LblCol_MouseDown(i, m); }},
        {"HSclCol", forms::Event::Change, [this](int j) { HSclCol_Change(j); }},
        {"TxtLbl", forms::Event::Change, [this] { TxtLbl_Change(); }},
        {"OptWaku", forms::Event::Click, [this](int n) { OptWaku_Click(n); }},
        {"OptKanEi", forms::Event::Click, [this](int n) { OptKanEi_Click(n); }},
        {"OptNen", forms::Event::Click, [this](int n) { OptNen_Click(n); }},
        {"OptYou", forms::Event::Click, [this](int n) { OptYou_Click(n); }},
        {"TxtSep", forms::Event::Change, [this] { TxtSep_Change(); }},
        {"CmbFont", forms::Event::Click, [this] { CmbFont_Click(); }},
        {"CmbFontSize", forms::Event::Click, [this] { CmbFontSize_Click(); }},
        {"CmbFontSize", forms::Event::LostFocus, [this] { CmbFontSize_LostFocus(); }},
        {"ChkBold", forms::Event::Click, [this] { ChkBold_Click(); }},
        {"ChkItalic", forms::Event::Click, [this] { ChkItalic_Click(); }},
        {"TxtFmt", forms::Event::Change, [this](int i) { TxtFmt_Change(i); }},
        {"ChkSave", forms::Event::Click, [this] { ChkSave_Click(); }},
        {"CmdOK", forms::Event::Click, [this] { CmdOK_Click(); }},
        {"CmdCan", forms::Event::Click, [this] { CmdCan_Click(); }},
        {"CmdHelp", forms::Event::Click, [this] { CmdHelp_Click(); }},
    };
    // The handlers must be bound before loading. Form_Load checks option buttons and counts on
    // their click rules to write the captions that the table leaves blank.
    controls_.bind(handlers);
    Form_Load();
}

FrmOpt::~FrmOpt() = default;

// Puts the draft's values into the controls. The order matters: lists are filled before a font or
// size is shown, and the sample is drawn last, when each value it shows is in place.
void FrmOpt::Form_Load() {
    // 1. The middle of the screen.
    centre();
    // 2. The text boxes as high as one line of their font.
    for (QWidget* box : {controls_.find("TxtSep"), controls_.find("TxtLbl"), controls_.find("TxtFmt", 0),
                         controls_.find("TxtFmt", 1), controls_.find("TxtFmt", 2)}) {
        // Only the height is replaced; the position and width from the table are read back and
        // kept.
        core::TwipRect r = childRectTwips(*box);
        r.height = kBoxHeight;
        setChildRectTwips(*box, r);
    }
    // 3. No swatch selected yet: the colour controls wait for the first click.
    controls_.get<forms::ShapeControl>("ShapeCol").setBorderVisible(false);
    // 4. The swatches.
    for (int i = 1; i <= DisplayDraft::kSwatches; ++i) showSwatch(i);
    // 5. The fonts. The lists are filled quietly: filling selects entries on its way, which is
    // no choice of the user's.
    auto& sizes = controls_.get<QComboBox>("CmbFontSize");
    auto& fonts = controls_.get<QComboBox>("CmbFont");
    {
        // The blocker lasts to the end of these braces, so later changes to the box are heard
        // again.
        const QSignalBlocker quiet(sizes);
        forms::FillFontSizes(&sizes);
    }
    {
        const QSignalBlocker quiet(fonts);
        forms::FillFontNames(&fonts, program_.settings.Default.Font, fntCtl_);
    }
    // The signals were blocked while the list was filled, so the choice rule is run by hand for
    // the entry that ended up current. With no current entry the index is -1, and the draft keeps
    // the font name it started with.
    if (fonts.currentIndex() >= 0) CmbFont_Click();
    // 6. The options, each running its rule.
    const auto select = [this](const char* name, int n) { controls_.get<QRadioButton>(name, n).setChecked(true); };
    // The draft's number picks the button by its index, so it must be one the table has: 1 to 5
    // for the frame, 1 to 2 for the date style, 1 to 4 for the year and the weekday.
    select("OptWaku", draft_.frameStyle());
    // This rule writes the year captions and sets whether the separator box is enabled. The two
    // date style buttons get their own captions from the year and weekday rules that follow.
    select("OptKanEi", draft_.dateStyle());
    select("OptNen", draft_.yearKind());
    select("OptYou", draft_.weekdayKind());
    // 7. The size, as stored.
    {
        // Both calls below would otherwise count as choices of a size.
        const QSignalBlocker quiet(sizes);
        // The entry is deselected first because doing so also clears the edit text; in the other
        // order the size just written would be lost. The stored size is written as text since it
        // need not be an entry of the list.
        sizes.setCurrentIndex(-1);
        sizes.setEditText(QString::number(draft_.sample().fontSize));
    }
    // 8. The separator and the day-count texts.
    controls_.get<QLineEdit>("TxtSep").setText(platform::toQt(draft_.separator()));
    // The guard loads the readable form of each text, while the stored form stays in dayTexts_,
    // where TxtFmt_Change looks up the bytes for what the box holds.
    for (std::size_t i = 0; i < 3; ++i) dayGuards_[i]->load(dayTexts_[i].shown());
    // 9. The switches.
    controls_.get<QCheckBox>("ChkBold").setChecked(draft_.sample().bold);
    controls_.get<QCheckBox>("ChkItalic").setChecked(draft_.sample().italic);
    controls_.get<QCheckBox>("ChkSave").setChecked(draft_.save);
    // The rules run above may or may not have drawn the sample, depending on which values changed,
    // so it is drawn once more from the finished draft.
    showSample();
}

// Draws one swatch from the draft, with i from 1 to 8. The colours are kept as text and converted
// at each drawing. The spoken name is renewed here too, since it contains the colours.
void FrmOpt::showSwatch(int i) {
    auto& label = controls_.get<QLabel>("LblCol", i);
    const Swatch& s = draft_.swatch(i);
    PaintLabel(label, core::TextToColor(s.back), core::TextToColor(s.fore));
    label.setText(platform::toQt(s.caption));
    nameSwatch(i);
}

// A reader hears a swatch by its name and its colours as they are now, and the one being edited
// as selected.
void FrmOpt::nameSwatch(int i) {
    auto& label = controls_.get<QWidget>("LblCol", i);
    const Swatch& s = draft_.swatch(i);
    // The name is built from the draft and not from the label, so it has to be set again after
    // every change of caption or colour; the label's visible text alone does not tell the colours.
    label.setAccessibleName(
        platform::toQt(core::SchemeSpokenName(i, s.caption, core::TextToColor(s.back), core::TextToColor(s.fore))));
    // Before the first press no swatch has the selected number, so each is marked as not chosen.
    forms::SetChosenForReaders(label, i == draft_.selected());
}

// Draws the font, colours and caption together. HSclCol_Change uses the lighter ShowSampleColours
// instead.
void FrmOpt::showSample() { ShowSample(controls_.get<QLabel>("LblSample"), draft_.sample()); }

// The two date styles are labelled with captions from the draft that change with the year, the
// weekday and the separator, so the rules for those three call this. Button indices start at 1 and
// the captions at 0: button 2 shows styleCaptions()[1].
void FrmOpt::showDateStyles() {
    for (int n = 1; n <= 2; ++n)
        controls_.get<QRadioButton>("OptKanEi", n)
            .setText(platform::toQt(draft_.styleCaptions()[static_cast<std::size_t>(n - 1)]));
}

// Selects a swatch and decides which of its two colours the bars will edit. The draft is told
// first, because the name, the frame, the title and the bars below are all read back from it.
void FrmOpt::LblCol_MouseDown(int i, const forms::MouseArgs& m) {
    auto& name = controls_.get<QLineEdit>("TxtLbl");
    auto& frame = controls_.get<forms::ShapeControl>("ShapeCol");
    // The bars and the name box start disabled in the table and the frame was hidden on loading.
    // One press is enough to turn them on for the rest of the dialog's life, as a selection is
    // never taken back here.
    if (!swatchClicked_) {
        swatchClicked_ = true;
        for (int j = 0; j < 3; ++j) controls_.get<QScrollBar>("HSclCol", j).setEnabled(true);
        name.setEnabled(true);
        frame.setBorderVisible(true);
    }
    // The left button picks the background and any other button the text colour, as the hint under
    // the swatches says for left and right.
    draft_.pressSwatch(i, m.button == forms::kLeftButton);
    // All eight are named again, not just the pressed one: the swatch selected before has to lose
    // its chosen mark.
    for (int j = 1; j <= DisplayDraft::kSwatches; ++j) nameSwatch(j);
    // The stored name is replaced before the box is loaded. TxtLbl_Change turns the box's text
    // into bytes through name_ and writes them to the selected swatch, so a change heard with the
    // old name still here would be matched against the wrong text.
    name_ = platform::StoredText(draft_.swatch(i).caption, sjis::Reading::Plain);
    nameGuard_->load(name_.shown());
    // Frame and swatch are both children of FrameCol, so the swatch's position can be used as it
    // is. Pressing swatch 6 moves the frame to 840, 585 in twips.
    const QWidget& swatch = *controls_.find("LblCol", i);
    frame.move(swatch.pos());
    // The selection frame is drawn in the swatch's own text colour.
    frame.setColor(forms::toQColor(core::TextToColor(draft_.swatch(i).fore)));
    // These are static so that the conversion to Shift-JIS is done at the first press only.
    static const std::string back = sjis::lit("背景色"), fore = sjis::lit("文字色");
    auto& frameCol = controls_.get<QGroupBox>("FrameCol");
    // The group's title tells which colour the bars are changing; the accessible name follows it
    // so that a reader hears the same.
    frameCol.setTitle(platform::toQt(draft_.target() == ColourTarget::Back ? back : fore));
    frameCol.setAccessibleName(frameCol.title());
    // The bars are set without raising their change events, so showing the new colour does not
    // count as scrolling it.
    ShowBars(controls_, draft_.bars());
    showSample();
}

// Passes one colour part, j from 0 to 2, to the draft and shows the result. The number beside the
// bar comes from the draft after the change, not from the bar itself.
void FrmOpt::HSclCol_Change(int j) {
    draft_.scroll(j, controls_.get<QScrollBar>("HSclCol", j).value());
    ShowComponent(controls_, j, draft_.bars().values[static_cast<std::size_t>(j)]);
    // Without a selected swatch there is no colour to redraw, and swatch numbers start at 1.
    if (draft_.selected() < 1) return;
    showSwatch(draft_.selected());
    // Scrolling changes colours only, so the sample's font and caption are not set again for every
    // step of the bar.
    ShowSampleColours(controls_.get<QLabel>("LblSample"), draft_.sample());
}

// Renames the selected swatch as the user types.
void FrmOpt::TxtLbl_Change() {
    if (draft_.selected() < 1) return;
    // An overlong text is reported and cut, and this run ends there. The cut changes the box,
    // which brings the rule back with the shorter text.
    if (CutToSettingLength(controls_.get<QLineEdit>("TxtLbl"), program_)) return;
    const QString text = controls_.get<QLineEdit>("TxtLbl").text();
    // Asking the stored name for the bytes, instead of converting the text afresh, keeps the
    // original bytes of a name that was loaded but not edited. If there are no bytes for the text,
    // the draft keeps the last good name.
    const auto bytes = name_.bytesFor(text);
    if (!bytes) return;
    draft_.renameSelected(*bytes);
    // Only the caption has changed, so the label's text is set directly and its colours are left
    // alone. The spoken name contains the caption and is renewed after it.
    controls_.get<QLabel>("LblCol", draft_.selected()).setText(text);
    nameSwatch(draft_.selected());
}

// The frame style goes to the draft alone; the sample has no field for it and is not redrawn.
void FrmOpt::OptWaku_Click(int n) { draft_.selectFrameStyle(n); }

// The date style decides whether a separator can be entered and how the years are written, so both
// are refreshed after the draft has taken it. Only three year captions come from the draft; the
// fourth button keeps the fixed one from the table.
void FrmOpt::OptKanEi_Click(int n) {
    draft_.selectDateStyle(n);
    controls_.get<QLineEdit>("TxtSep").setEnabled(draft_.separatorEnabled());
    for (int k = 1; k <= 3; ++k)
        controls_.get<QRadioButton>("OptNen", k)
            .setText(platform::toQt(draft_.yearCaptions()[static_cast<std::size_t>(k - 1)]));
}

// The year appears in the captions of the date styles, so they are read again once the draft has
// the new kind.
void FrmOpt::OptNen_Click(int n) {
    draft_.selectYearKind(n);
    showDateStyles();
}

// Writes the first three weekday captions, which the table leaves blank, so loading depends on
// this rule as well. The fourth button has a fixed caption.
void FrmOpt::OptYou_Click(int n) {
    draft_.selectWeekdayKind(n);
    for (int k = 1; k <= 3; ++k)
        controls_.get<QRadioButton>("OptYou", k)
            .setText(platform::toQt(draft_.weekdayCaptions()[static_cast<std::size_t>(k - 1)]));
    // The weekday is part of the date style captions too, and they are read after the draft has
    // changed.
    showDateStyles();
}

// The separator is at most one byte in Shift-JIS. A slash passes, while a full-width character
// takes two bytes and is already too long.
void FrmOpt::TxtSep_Change() {
    auto& box = controls_.get<QLineEdit>("TxtSep");
    if (forms::SjisLength(box.text()) > 1) {
        // Cutting the text runs this rule again, which takes the one byte that is left.
        forms::ReportTooLong(&box, 1, program_);
        // The remaining character is left selected, so the next key typed replaces it instead of
        // making the text too long again.
        box.setSelection(0, 1);
        return;
    }
    // The date style captions are redrawn only when the text converts and the draft reports a
    // change. An empty box is not stopped here; the draft decides what it means.
    if (const auto text = SjisOf(box.text()); text && draft_.changeSeparator(*text)) showDateStyles();
}

// Also called directly by Form_Load. With no entry selected the sample stays as it was and is not
// redrawn.
void FrmOpt::CmbFont_Click() {
    if (ChooseSampleFont(controls_, draft_.sample(), fntCtl_)) showSample();
}

// Choosing a size from the list follows the same rule as leaving the box with a typed one.
void FrmOpt::CmbFontSize_Click() { CmbFontSize_LostFocus(); }

// Takes the size from the box's text, so typed and chosen sizes are treated alike. A text the rule
// refuses leaves the sample's last size in force, and that is the one OK will store.
void FrmOpt::CmbFontSize_LostFocus() {
    if (ApplySampleFontSize(controls_, draft_.sample())) showSample();
}

// Bold and italic are read from their boxes together, so this handler and the one for italic do
// the same work.
void FrmOpt::ChkBold_Click() {
    TakeSampleStyle(controls_, draft_.sample());
    showSample();
}

void FrmOpt::ChkItalic_Click() {
    TakeSampleStyle(controls_, draft_.sample());
    showSample();
}

// Keeps one day-count text in the draft, with i from 0 to 2. dayTexts_ holds the texts as they
// were stored, and draft_.dayTexts the working bytes that the draft commits.
void FrmOpt::TxtFmt_Change(int i) {
    const auto n = static_cast<std::size_t>(i);
    if (CutToSettingLength(controls_.get<QLineEdit>("TxtFmt", i), program_)) return;
    // As with the swatch name, the bytes come by way of the stored text, and the draft is left
    // alone when there are none. at() throws on an index outside the three texts.
    if (const auto bytes = dayTexts_.at(n).bytesFor(controls_.get<QLineEdit>("TxtFmt", i).text()))
        draft_.dayTexts.at(n) = *bytes;
}

// Changes only the draft; like the other choices it takes effect when OK commits.
void FrmOpt::ChkSave_Click() { draft_.save = controls_.get<QCheckBox>("ChkSave").isChecked(); }

void FrmOpt::CmdOK_Click() {
    // Enter presses OK without leaving the size box: what it holds counts as if it had been left.
    CmbFontSize_LostFocus();
    // A failed save is reported, but the dialog closes all the same, so the user cannot try again
    // from here.
    if (!draft_.commit(program_)) core::ReportSettingsNotSaved(program_);
    accept();
}

// Nothing is committed, and the draft disappears with the dialog.
void FrmOpt::CmdCan_Click() { reject(); }

void FrmOpt::CmdHelp_Click() { forms::ShowHelp(*program_.services.help, this, 0, 0); }

// The constructor has already loaded the controls when the modal loop starts. The dialog lives on
// the stack and keeps references to program and fntCtl, so both must last until this returns.
void ShowDisplaySettings(core::Program& program, customcontrol::FontListControl& fntCtl, QWidget* parent) {
    FrmOpt dialog(program, fntCtl, parent);
    forms::ShowModal(program, dialog);
}

}  // namespace settings

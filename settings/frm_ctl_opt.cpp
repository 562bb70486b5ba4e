/*
 * Shows the control-bar settings as a modal dialog laid out from a table of controls. The
 * constructor builds the controls, binds their events and then fills them from the draft in
 * Form_Load(). After that each handler passes the user's action to the draft and repaints what it
 * changed, so the draft holds the values and the controls mirror them. OK commits the draft and
 * Cancel drops it with the dialog. The clock format lives in two forms, the text in the box and
 * the bytes in the draft, with format_ converting between them.
 */
#include "settings/frm_ctl_opt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/settings_not_saved.h"
#include "forms/controls/control_events.h"
#include "forms/dialog_window.h"
#include "forms/text/dialog_routines.h"
#include "forms/text/sjis_guard.h"
#include "platform/qt/qt_text.h"
#include "settings/settings_view.h"
#include "sjis/sjis.h"

namespace settings {
namespace {

using K = forms::ControlKind;
using forms::ButtonRole;

// The layout in twips, one row per control; a control inside a frame is placed relative to the
// frame. The buttons come first in the tab order, as in the display settings, then the controls
// as they are read.
// clang-format off
constexpr forms::ControlSpec kControls[] = {
    {.name = "LblSample", .kind = K::Label, .left = 120, .top = 120, .width = 5775, .height = 615, .border = true, .description = "見本"},
    {.name = "FrameCol", .kind = K::Frame, .left = 120, .top = 840, .width = 3135, .height = 2055, .caption = "配色"},
    {.name = "OptColSbt", .kind = K::OptionButton, .left = 1200, .top = 360, .width = 855, .height = 375, .caption = "背景", .index = 0, .container = "FrameCol", .tabIndex = 3},
    {.name = "OptColSbt", .kind = K::OptionButton, .left = 2160, .top = 360, .width = 855, .height = 375, .caption = "文字", .index = 1, .container = "FrameCol", .tabIndex = 4},
    {.name = "LblRGB", .kind = K::AutoLabel, .left = 120, .top = 840, .index = 0, .container = "FrameCol", .description = "赤の値"},
    {.name = "LblRGB", .kind = K::AutoLabel, .left = 120, .top = 1200, .index = 1, .container = "FrameCol", .description = "緑の値"},
    {.name = "LblRGB", .kind = K::AutoLabel, .left = 120, .top = 1560, .index = 2, .container = "FrameCol", .description = "青の値"},
    {.name = "HSclCol", .kind = K::HScrollBar, .left = 1080, .top = 840, .width = 1935, .height = 270, .index = 0, .container = "FrameCol", .tabIndex = 5, .scrollMin = kBarMin, .scrollMax = kBarMax, .description = "赤"},
    {.name = "HSclCol", .kind = K::HScrollBar, .left = 1080, .top = 1200, .width = 1935, .height = 270, .index = 1, .container = "FrameCol", .tabIndex = 6, .scrollMin = kBarMin, .scrollMax = kBarMax, .description = "緑"},
    {.name = "HSclCol", .kind = K::HScrollBar, .left = 1080, .top = 1560, .width = 1935, .height = 270, .index = 2, .container = "FrameCol", .tabIndex = 7, .scrollMin = kBarMin, .scrollMax = kBarMax, .description = "青"},
    {.name = "Frame2", .kind = K::Frame, .left = 3360, .top = 840, .width = 2535, .height = 2055, .caption = "ﾌｫﾝﾄ"},
    {.name = "CmbFont", .kind = K::ComboBox, .left = 120, .top = 360, .width = 2295, .height = 360, .container = "Frame2", .tabIndex = 8, .description = "フォント名"},
    {.name = "CmbFontSize", .kind = K::DropDownCombo, .left = 1320, .top = 960, .width = 1095, .height = 360, .container = "Frame2", .tabIndex = 9, .description = "フォント サイズ"},
    {.name = "ChkBold", .kind = K::CheckBox, .left = 360, .top = 1560, .width = 855, .height = 375, .caption = "太字", .container = "Frame2", .tabIndex = 10},
    {.name = "ChkItalic", .kind = K::CheckBox, .left = 1440, .top = 1560, .width = 855, .height = 375, .caption = "斜体", .container = "Frame2", .tabIndex = 11},
    {.name = "Frame4", .kind = K::Frame, .left = 120, .top = 3000, .width = 5775, .height = 855, .caption = "書式"},
    {.name = "CmbCtlFmt", .kind = K::DropDownCombo, .left = 120, .top = 360, .width = 5535, .height = 360, .container = "Frame4", .tabIndex = 12, .description = "時計の書式"},
    {.name = "Frame1", .kind = K::Frame, .left = 6120, .top = 2640, .width = 1335, .height = 1215, .caption = "枠"},
    {.name = "OptWaku", .kind = K::OptionButton, .left = 120, .top = 360, .width = 1095, .height = 375, .caption = "影(色)", .index = 2, .container = "Frame1", .tabIndex = 13},
    {.name = "OptWaku", .kind = K::OptionButton, .left = 120, .top = 720, .width = 1095, .height = 375, .caption = "額(細)", .index = 1, .container = "Frame1", .tabIndex = 14},
    {.name = "CmdOK", .kind = K::Button, .left = 6120, .top = 120, .width = 1335, .height = 495, .caption = "OK", .role = ButtonRole::Default, .tabIndex = 0},
    {.name = "CmdCan", .kind = K::Button, .left = 6120, .top = 720, .width = 1335, .height = 495, .caption = "ｷｬﾝｾﾙ", .role = ButtonRole::Cancel, .tabIndex = 1},
    {.name = "CmdHelp", .kind = K::Button, .left = 6120, .top = 1320, .width = 1335, .height = 495, .caption = "ﾍﾙﾌﾟ", .tabIndex = 2},
};
// clang-format on

// The controls take the dialog's font as they are built, so the font comes first.
forms::DialogWindow& withDesignFont(forms::DialogWindow& dialog) {
    // Called from the initialiser of controls_, when the DialogWindow base already exists.
    // Returning the same dialog lets the font be set within the argument that the controls are
    // built from.
    dialog.setDesignFont("ＭＳ ゴシック", 12);
    return dialog;
}

}  // namespace

FrmCtlOpt::FrmCtlOpt(core::Program& program, customcontrol::FontListControl& fntCtl, QWidget* parent)
    : DialogWindow(program, parent),
      program_(program),
      fntCtl_(fntCtl),
      controls_(withDesignFont(*this), kControls),
      draft_(program),
      format_(program.settings.Start.Control, sjis::Reading::Plain) {
    setCaption(sjis::lit("設定 - ｺﾝﾄﾛｰﾙ画面"));
    setHelpContext(kHelpContext);
    resizeTwips(7695, 3975);
    // With Qt's default policy, Enter in an editable combo box would add the typed text to its
    // list. The lists here stay as they were filled.
    for (const char* combo : {"CmbFontSize", "CmbCtlFmt"})
        controls_.get<QComboBox>(combo).setInsertPolicy(QComboBox::NoInsert);

    // The format box refuses what Shift-JIS cannot hold before its own rules see the text.
    forms::SjisGuard::attach(controls_.get<QComboBox>("CmbCtlFmt").lineEdit(), program, sjis::Reading::Plain);

    // A control with an index hands it to its handler, so one row serves a whole group: j is 0 to
    // 2 for the colour bars, t is 0 or 1 for the colour options and n is 1 or 2 for the frame
    // styles. The other handlers take no argument.
    const forms::Binding handlers[] = {
        {"OptColSbt", forms::Event::Click, [this](int t) { OptColSbt_Click(t); }},
        {"HSclCol", forms::Event::Change, [this](int j) { HSclCol_Change(j); }},
        {"OptWaku", forms::Event::Click, [this](int n) { OptWaku_Click(n); }},
        {"CmbCtlFmt", forms::Event::Change, [this] { CmbCtlFmt_Change(); }},
        {"CmbCtlFmt", forms::Event::Click, [this] { CmbCtlFmt_Click(); }},
        {"CmbCtlFmt", forms::Event::LostFocus, [this] { CmbCtlFmt_LostFocus(); }},
        {"CmbFont", forms::Event::Click, [this] { CmbFont_Click(); }},
        {"CmbFontSize", forms::Event::Click, [this] { CmbFontSize_Click(); }},
        {"CmbFontSize", forms::Event::LostFocus, [this] { CmbFontSize_LostFocus(); }},
        {"ChkBold", forms::Event::Click, [this] { ChkBold_Click(); }},
        {"ChkItalic", forms::Event::Click, [this] { ChkItalic_Click(); }},
        {"CmdOK", forms::Event::Click, [this] { CmdOK_Click(); }},
        {"CmdCan", forms::Event::Click, [this] { CmdCan_Click(); }},
        {"CmdHelp", forms::Event::Click, [this] { CmdHelp_Click(); }},
    };
    // Binding comes before Form_Load(), so the handlers are already in place while the controls
    // are being filled. That is why the fills of the combo boxes block signals.
    controls_.bind(handlers);
    Form_Load();
}

FrmCtlOpt::~FrmCtlOpt() = default;

void FrmCtlOpt::Form_Load() {
    // 1. The middle of the screen.
    centre();
    // 2, 3. The sample in the bar's colours, with the clock.
    showSample();
    // 4. The bars on the background.
    controls_.get<QRadioButton>("OptColSbt", 0).setChecked(true);
    // 5. The frame style.
    controls_.get<QRadioButton>("OptWaku", draft_.frameStyle()).setChecked(true);
    // 6. The component labels.
    ShowBars(controls_, draft_.bars());
    // 7. The clock format and the list of formats. Filling the list would put its first entry
    // in the text field, so the list comes first and the format after it.
    auto& formats = controls_.get<QComboBox>("CmbCtlFmt");
    {
        const QSignalBlocker quiet(formats);
        for (const std::string& f : ClockFormatItems()) formats.addItem(platform::toQt(f));
        // Index -1 also empties the text field of an editable combo box, so the stored format has
        // to be put in after this line. It need not be one of the listed formats.
        formats.setCurrentIndex(-1);
        formats.setEditText(format_.shown());
    }
    // 8. The sizes, and the size as stored.
    auto& sizes = controls_.get<QComboBox>("CmbFontSize");
    {
        const QSignalBlocker quiet(sizes);
        forms::FillFontSizes(&sizes);
        sizes.setCurrentIndex(-1);
        // The stored size is shown even when the list does not offer it.
        sizes.setEditText(QString::number(draft_.sample().fontSize));
    }
    // 9. The fonts, filled quietly; the stored one, when listed, runs the font rule.
    auto& fonts = controls_.get<QComboBox>("CmbFont");
    {
        const QSignalBlocker quiet(fonts);
        forms::FillFontNames(&fonts, program_.settings.Start.Font, fntCtl_);
    }
    // The blocker kept the selection made during the fill from being announced, so the rule is run
    // by hand. With no current entry it is skipped, and the sample keeps the stored font name
    // taken by the draft.
    if (fonts.currentIndex() >= 0) CmbFont_Click();
    // 10. Bold and italic.
    controls_.get<QCheckBox>("ChkBold").setChecked(draft_.sample().bold);
    controls_.get<QCheckBox>("ChkItalic").setChecked(draft_.sample().italic);
    showSample();
}

void FrmCtlOpt::showSample() { ShowSample(controls_.get<QLabel>("LblSample"), draft_.sample()); }

void FrmCtlOpt::OptColSbt_Click(int t) {
    // The bars are then moved to the newly chosen colour, since the draft has exchanged the values
    // they stand for.
    draft_.selectColour(t == 0 ? BarColour::Back : BarColour::Fore);
    ShowBars(controls_, draft_.bars());
}

void FrmCtlOpt::HSclCol_Change(int j) {
    draft_.scroll(j, controls_.get<QScrollBar>("HSclCol", j).value());
    // The label takes its number from the draft, not from the scroll bar, and so agrees with the
    // stored text. With "005 000 255" being edited, moving bar 1 to 128 makes the text "005 128
    // 255" and the label shows 128. A change of colour leaves font and caption alone, so only the
    // colours are repainted.
    ShowComponent(controls_, j, draft_.bars().values[static_cast<std::size_t>(j)]);
    ShowSampleColours(controls_.get<QLabel>("LblSample"), draft_.sample());
}

// n is the index from the layout table and also the value stored. It does not follow the position
// on screen, where option 2 stands above option 1.
void FrmCtlOpt::OptWaku_Click(int n) { draft_.selectFrameStyle(n); }

void FrmCtlOpt::CmbCtlFmt_Change() {
    // When the cut reports true, this call ends without touching the draft.
    if (CutToSettingLength(*controls_.get<QComboBox>("CmbCtlFmt").lineEdit(), program_)) return;
    // A text for which there are no bytes leaves the draft with its last format. The sample is not
    // rendered here, so it keeps its old clock while the user types.
    if (const auto bytes = format_.bytesFor(controls_.get<QComboBox>("CmbCtlFmt").currentText()))
        draft_.editClockFormat(*bytes);
}

void FrmCtlOpt::CmbCtlFmt_Click() {
    // The format must reach the draft first, because the next call renders the clock from the
    // draft and not from the box.
    CmbCtlFmt_Change();
    CmbCtlFmt_LostFocus();
}

void FrmCtlOpt::CmbCtlFmt_LostFocus() {
    // Rendering changes just the caption inside the draft; showSample() then brings it to the
    // label.
    draft_.showClockSample();
    showSample();
}

void FrmCtlOpt::CmbFont_Click() {
    // A false result means there is nothing new to show, and the label is left as it is.
    if (ChooseSampleFont(controls_, draft_.sample(), fntCtl_)) showSample();
}

// A size picked from the list goes through the same rule as one typed and left.
void FrmCtlOpt::CmbFontSize_Click() { CmbFontSize_LostFocus(); }

void FrmCtlOpt::CmbFontSize_LostFocus() {
    if (ApplySampleFontSize(controls_, draft_.sample())) showSample();
}

void FrmCtlOpt::ChkBold_Click() {
    // The call is not told which box was clicked, so the handlers for bold and italic are alike.
    TakeSampleStyle(controls_, draft_.sample());
    showSample();
}

void FrmCtlOpt::ChkItalic_Click() {
    TakeSampleStyle(controls_, draft_.sample());
    showSample();
}

void FrmCtlOpt::CmdOK_Click() {
    // Enter presses OK without leaving the size box: what it holds counts as if it had been left.
    CmbFontSize_LostFocus();
    // The clock format needs no step like the one above, since its edits reach the draft as they
    // are typed. A failed write is reported and the dialog still closes as accepted: commit() has
    // by then put the new values into the shared settings.
    if (!draft_.commit()) core::ReportSettingsNotSaved(program_);
    accept();
}

// The edits are still in the draft alone, so there is nothing to restore.
void FrmCtlOpt::CmdCan_Click() { reject(); }

// The help service is dereferenced here and so must be set before the button can be pressed.
void FrmCtlOpt::CmdHelp_Click() { forms::ShowHelp(*program_.services.help, this, 0, 0); }

void ShowBarSettings(core::Program& program, customcontrol::FontListControl& fntCtl, QWidget* parent) {
    // The dialog, and the draft with it, lasts for this call. Whether OK or Cancel closed it is
    // not returned; after OK the caller finds the new values in the shared settings and the
    // restyle request in program.shared.BarRestyle.
    FrmCtlOpt dialog(program, fntCtl, parent);
    forms::ShowModal(program, dialog);
}

}  // namespace settings

/*
 * Holds the memo display settings as working values from the opening of the dialog until OK. The
 * constructor loads them, each control's action changes them and rebuilds the captions that depend
 * on the change, and commit() copies them to the shared settings and writes the file. Colour
 * editing needs a swatch first: pressSwatch() sets which swatch and which of its colours the bars
 * stand for, and scroll() and renameSelected() do nothing before that.
 */
#include "settings/display_draft.h"

#include "core/colour_text.h"
#include "settings/date_captions.h"
#include "settings/shown_choices.h"
#include "sjis/sjis.h"

namespace settings {

DisplayDraft::DisplayDraft(const core::Settings& settings, const core::DateTime& today) : today_(today) {
    const core::DefaultSettings& d = settings.Default;
    for (int i = 1; i <= kSwatches; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Swatch 1 sits at position 0 here but is entry 1 of the stored palette. Entry 0 is passed
        // over, being the one the control bar uses.
        swatches_[n - 1] = Swatch{ShownColourText(settings.DefColor.Back[n]),
                                  ShownColourText(settings.DefColor.Fore[n]), settings.DefColor.Name[n]};
    }
    // The stored font stays the sample's until a name is chosen, so that OK keeps a font the
    // list does not offer (or an empty list) as it was.
    sample_.fontName = d.Font;
    sample_.fontSize = d.FontSize;
    sample_.bold = d.FontBold == -1;
    sample_.italic = d.FontItalic == -1;

    frameStyle_ = ShownMemoFrameStyle(d.Waku);
    weekdayCaptions_ = WeekdayOptionCaptions(today_);
    separator_ = ShownSeparator(d.D_Sep);
    selectDateStyle(ShownDateStyle(d.D_KanEi));
    // Assigned directly because selectWeekdayKind() below rebuilds the style captions from year
    // kind, weekday kind and separator together; the first and last must be in place by then.
    yearKind_ = ShownYearKind(d.D_Nen);
    selectWeekdayKind(ShownWeekdayKind(d.D_You));

    dayTexts = {d.Nokori, d.Today, d.Keika};
    save = d.Save == -1;
}

// The style captions need no rebuilding here: they show today in both styles, whichever is chosen.
void DisplayDraft::selectDateStyle(int n) {
    dateStyle_ = n;
    yearCaptions_ = YearOptionCaptions(n, today_);
}

void DisplayDraft::selectYearKind(int n) {
    yearKind_ = n;
    showDateStyles();
}

void DisplayDraft::selectWeekdayKind(int n) {
    weekdayKind_ = n;
    weekdayCaptions_ = WeekdayOptionCaptions(today_);
    showDateStyles();
}

void DisplayDraft::showDateStyles() {
    styleCaptions_ = StyleOptionCaptions(yearKind_, weekdayKind_, separator_, today_);
}

bool DisplayDraft::changeSeparator(const std::string& text) {
    // The size is in bytes: an empty text or "/" passes, a two-byte Shift-JIS character is
    // refused.
    if (text.size() > 1) return false;
    separator_ = text;
    showDateStyles();
    return true;
}

void DisplayDraft::pressSwatch(int i, bool leftButton) {
    if (i < 1 || i > kSwatches) return;
    // selected_ and target_ are set together, so with a swatch selected the target is Back or Fore
    // and scroll() needs no case for None. A right press on swatch 3 puts the bars on
    // swatches_[2].fore.
    selected_ = i;
    const Swatch& s = swatch(i);
    target_ = leftButton ? ColourTarget::Back : ColourTarget::Fore;
    bars_ = ColourBars::of(leftButton ? s.back : s.fore);
    sample_.back = core::TextToColor(s.back);
    sample_.fore = core::TextToColor(s.fore);
    sample_.caption = DisplaySampleText();
}

void DisplayDraft::renameSelected(const std::string& caption) {
    if (selected_ < 1) return;
    swatches_[static_cast<std::size_t>(selected_ - 1)].caption = caption;
}

void DisplayDraft::scroll(int j, int value) {
    if (selected_ < 1) return;  // the bars are disabled until a swatch is clicked
    bars_.move(j, value);
    Swatch& s = swatches_[static_cast<std::size_t>(selected_ - 1)];
    const std::string text = bars_.text();
    if (target_ == ColourTarget::Back) {
        s.back = text;
        sample_.back = core::TextToColor(text);
    } else {
        s.fore = text;
        sample_.fore = core::TextToColor(text);
    }
}

bool DisplayDraft::commit(core::Program& program) const {
    program.shared.MemoRedraw = 1;
    core::Settings& s = program.settings;
    for (int i = 1; i <= kSwatches; ++i) {
        const auto n = static_cast<std::size_t>(i);
        s.DefColor.Back[n] = swatch(i).back;
        s.DefColor.Fore[n] = swatch(i).fore;
        s.DefColor.Name[n] = swatch(i).caption;
    }
    core::DefaultSettings& d = s.Default;
    d.Waku = static_cast<std::int16_t>(frameStyle_);
    d.Font = sample_.fontName;
    d.FontSize = sample_.fontSize;
    d.FontBold = SwitchOf(sample_.bold);
    d.FontItalic = SwitchOf(sample_.italic);
    d.D_Nen = static_cast<std::int16_t>(yearKind_);
    d.D_KanEi = static_cast<std::int16_t>(dateStyle_);
    d.D_You = static_cast<std::int16_t>(weekdayKind_);
    d.D_Sep = separator_;
    // These positions must match the order in which the constructor fills dayTexts, which is not
    // the order of the keys in DisplayWriteOrder().
    d.Nokori = dayTexts[0];
    d.Today = dayTexts[1];
    d.Keika = dayTexts[2];
    d.Save = SwitchOf(save);
    return core::WriteSettings(program, DisplayWriteOrder());
}

const std::string& DisplaySampleText() {
    static const std::string text = sjis::lit("5月10日(水)13時 進捗会議");
    return text;
}

const std::vector<core::SettingId>& DisplayWriteOrder() {
    static const std::vector<core::SettingId> order = [] {
        using namespace core::keys;
        std::vector<core::SettingId> keys = {Default::Waku,       Default::Font,   Default::FontSize, Default::FontBold,
                                             Default::FontItalic, Default::D_Nen,  Default::D_KanEi,  Default::D_You,
                                             Default::D_Sep,      Default::Nokori, Default::Keika,    Default::Today,
                                             Default::Save};
        // Each swatch adds three keys, which makes 13 + 8 × 3 = 37 in all.
        for (int i = 1; i <= DisplayDraft::kSwatches; ++i)
            keys.insert(keys.end(), {DefColor::Back(i), DefColor::Fore(i), DefColor::Name(i)});
        return keys;
    }();
    return order;
}

}  // namespace settings

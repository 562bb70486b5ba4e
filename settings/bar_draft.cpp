/*
 * Keeps the control bar's settings as working copies while they are edited and stores them on OK.
 * The constructor copies the stored values in, the editing methods change just those copies, and
 * commit() puts them into the shared settings and then writes the file. The two colour texts are
 * what gets stored; the scroll bars stand on whichever of them colour_ names, and the sample takes
 * its colours from the same texts.
 */
#include "settings/bar_draft.h"

#include "core/clock_format.h"
#include "core/colour_text.h"
#include "settings/shown_choices.h"
#include "sjis/sjis.h"

namespace settings {

BarDraft::BarDraft(core::Program& program) : program_(program) {
    const core::StartSettings& s = program.settings.Start;
    backText_ = ShownColourText(program.settings.DefColor.Back[0]);
    foreText_ = ShownColourText(program.settings.DefColor.Fore[0]);
    sample_.back = core::TextToColor(backText_);
    sample_.fore = core::TextToColor(foreText_);
    clockFormat_ = s.Control;
    showClockSample();
    selectColour(BarColour::Back);
    frameStyle_ = ShownBarFrameStyle(s.Waku);
    // The stored font stays the sample's until a name is chosen (see DisplayDraft).
    sample_.fontName = s.Font;
    sample_.fontSize = s.FontSize;
    // -1 is the stored form of "on"; any other number, 1 included, reads as off.
    sample_.bold = s.FontBold == -1;
    sample_.italic = s.FontItalic == -1;
}

void BarDraft::selectColour(BarColour which) {
    colour_ = which;
    bars_ = ColourBars::of(which == BarColour::Back ? backText_ : foreText_);
}

void BarDraft::scroll(int j, int value) {
    bars_.move(j, value);
    // The text is read back after the move, so the value as held within the range reaches both the
    // text and the sample: 300 ends as 255.
    const std::string text = bars_.text();
    if (colour_ == BarColour::Back) {
        backText_ = text;
        sample_.back = core::TextToColor(text);
    } else {
        foreText_ = text;
        sample_.fore = core::TextToColor(text);
    }
}

void BarDraft::showClockSample() { sample_.caption = core::FormatClock(program_, clockFormat_); }

// Const covers the draft alone: the shared settings change through the reference, before the file
// is written.
bool BarDraft::commit() const {
    core::Program& program = program_;
    program.shared.BarRestyle = 1;
    core::StartSettings& s = program.settings.Start;
    s.Waku = static_cast<std::int16_t>(frameStyle_);
    program.settings.DefColor.Back[0] = backText_;
    program.settings.DefColor.Fore[0] = foreText_;
    program.settings.DefColor.Name[0].clear();
    s.Font = sample_.fontName;
    s.FontSize = sample_.fontSize;
    s.FontBold = SwitchOf(sample_.bold);
    s.FontItalic = SwitchOf(sample_.italic);
    s.Control = clockFormat_;
    return core::WriteSettings(program, BarWriteOrder());
}

const std::vector<std::string>& ClockFormatItems() {
    static const std::vector<std::string> items = {
        sjis::lit("{yyyy/m/d ddd hh:nn}"),       sjis::lit("{yy/m/d ddd hh:nn}"),
        sjis::lit("{yy/mm/dd dddd hh:nn}"),      sjis::lit("{ge/m/d ddd hh:nn}"),
        sjis::lit("{ggge年m月d日(aaa) h時n分}"), sjis::lit("{m/d ddd AM/PMh:nn}"),
        sjis::lit("{mr}M G:{gr} U:{ur}"),        sjis::lit("(なし)"),
    };
    return items;
}

const std::vector<core::SettingId>& BarWriteOrder() {
    using namespace core::keys;
    // Index 0 is the bar's palette entry; the display settings write entries 1 to 8.
    static const std::vector<core::SettingId> order = {
        Start::Control, Start::Font,       Start::FontSize,   Start::FontBold,   Start::FontItalic,
        Start::Waku,    DefColor::Back(0), DefColor::Fore(0), DefColor::Name(0),
    };
    return order;
}

}  // namespace settings

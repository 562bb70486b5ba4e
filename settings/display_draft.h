// The display settings FrmOpt without its window: the working values it holds while it is open,
// every rule its controls run, and what OK stores. The dialog shows this draft and hands it the
// user's actions; a cancelled dialog drops it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/program.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "settings/colour_bars.h"
#include "settings/sample_label.h"

namespace settings {

// What the colour scroll bars edit.
enum class ColourTarget {
    None = 0,  // no swatch clicked yet
    Back = 1,
    Fore = 2,
};

// One colour scheme of the editor: palette entry 1 to 8.
struct Swatch {
    std::string back;  // colour texts
    std::string fore;
    std::string caption;  // its name, shown on it
};

class DisplayDraft {
public:
    static constexpr int kSwatches = 8;

    // The opening: every working value from the settings, each option group on the option that
    // shows the stored value (settings/shown_choices.h), no swatch selected.
    DisplayDraft(const core::Settings& settings, const core::DateTime& today);

    // Option groups, numbered from 1 as their options are.
    int frameStyle() const { return frameStyle_; }
    int dateStyle() const { return dateStyle_; }
    int yearKind() const { return yearKind_; }
    int weekdayKind() const { return weekdayKind_; }
    void selectFrameStyle(int n) { frameStyle_ = n; }
    // The year options show this year in the chosen style.
    void selectDateStyle(int n);
    // The two date-style options show today in the chosen kinds.
    void selectYearKind(int n);
    void selectWeekdayKind(int n);
    // Kanji units take no separator.
    bool separatorEnabled() const { return dateStyle_ != 1; }
    const std::array<std::string, 3>& yearCaptions() const { return yearCaptions_; }        // OptNen(1..3)
    const std::array<std::string, 3>& weekdayCaptions() const { return weekdayCaptions_; }  // OptYou(1..3)
    const std::array<std::string, 2>& styleCaptions() const { return styleCaptions_; }      // OptKanEi(1, 2)

    // The separator box changed: a text of at most one byte is taken and the date-style options
    // follow it; a longer one is refused (false) and nothing changes.
    bool changeSeparator(const std::string& text);
    const std::string& separator() const { return separator_; }

    // Swatches 1 to 8.
    const Swatch& swatch(int i) const { return swatches_.at(static_cast<std::size_t>(i - 1)); }
    int selected() const { return selected_; }  // -1: none yet
    ColourTarget target() const { return target_; }
    // LblCol(i) pressed: the left button edits its background, any other button its text colour.
    // The bars move onto that colour and the sample shows the swatch; no colour changes.
    void pressSwatch(int i, bool leftButton);
    // TxtLbl changed: the selected swatch takes it as its name.
    void renameSelected(const std::string& caption);
    const ColourBars& bars() const { return bars_; }
    // HSclCol(j) moved: the edited colour of the selected swatch and the sample follow.
    void scroll(int j, int value);

    const SampleLabel& sample() const { return sample_; }
    SampleLabel& sample() { return sample_; }

    // Kept as typed: TxtFmt(0) remaining days, (1) the day itself, (2) elapsed days; ChkSave.
    std::array<std::string, 3> dayTexts;
    bool save = false;

    // OK: asks for the redraw of every memo window, puts the values into the shared settings and
    // writes them as one replacement of the settings file. False when the file could not be
    // written (the shared values hold the new values all the same, as the windows show them).
    bool commit(core::Program& program) const;

private:
    void showDateStyles();

    core::DateTime today_;
    int frameStyle_ = 1, dateStyle_ = 1, yearKind_ = 1, weekdayKind_ = 1;
    std::array<std::string, 3> yearCaptions_, weekdayCaptions_;
    std::array<std::string, 2> styleCaptions_;
    std::string separator_;
    std::array<Swatch, kSwatches> swatches_;
    int selected_ = -1;
    ColourTarget target_ = ColourTarget::None;
    ColourBars bars_;
    SampleLabel sample_;
};

// The text the sample shows once a swatch is clicked.
const std::string& DisplaySampleText();

// The keys OK writes, in the order it writes them.
const std::vector<core::SettingId>& DisplayWriteOrder();

}  // namespace settings

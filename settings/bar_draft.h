// The control-bar settings FrmCtlOpt without its window: the working values, the rules of its
// controls and what OK stores.
#pragma once

#include <string>
#include <vector>

#include "core/program.h"
#include "core/settings_file.h"
#include "settings/colour_bars.h"
#include "settings/sample_label.h"

namespace settings {

// Which colour the bars edit: OptColSbt(0) the background, OptColSbt(1) the text.
enum class BarColour { Back = 0, Fore = 1 };

class BarDraft {
public:
    // The opening: colours, frame style, clock format and font from the bar's settings, the bars
    // on the background. The program renders the clock sample.
    explicit BarDraft(core::Program& program);

    // OptColSbt(t) selected: the bars move onto that colour; no colour changes.
    void selectColour(BarColour which);
    BarColour colour() const { return colour_; }
    const ColourBars& bars() const { return bars_; }
    // HSclCol(j) moved: the edited colour and the sample follow.
    void scroll(int j, int value);
    const std::string& backText() const { return backText_; }
    const std::string& foreText() const { return foreText_; }

    // OptWaku(n), numbered 1 and 2.
    void selectFrameStyle(int n) { frameStyle_ = n; }
    int frameStyle() const { return frameStyle_; }

    // CmbCtlFmt's text, as OK stores it; every edit.
    void editClockFormat(const std::string& text) { clockFormat_ = text; }
    const std::string& clockFormat() const { return clockFormat_; }
    // CmbCtlFmt chosen from or left: the sample shows the clock rendered from the format.
    void showClockSample();

    const SampleLabel& sample() const { return sample_; }
    SampleLabel& sample() { return sample_; }

    // OK: asks the bar to restyle, puts the values into the shared settings and writes them as
    // one replacement of the settings file. False when the file could not be written.
    bool commit() const;

private:
    core::Program& program_;
    std::string backText_, foreText_;
    BarColour colour_ = BarColour::Back;
    ColourBars bars_;
    int frameStyle_ = 1;
    std::string clockFormat_;
    SampleLabel sample_;
};

// The list of CmbCtlFmt, in order; the last one, "(なし)", means no clock.
const std::vector<std::string>& ClockFormatItems();

// The keys OK writes, in the order it writes them.
const std::vector<core::SettingId>& BarWriteOrder();

}  // namespace settings

// What the two settings dialogs share in showing their drafts: the sample label, a label's
// colours, the colour bars with their labels, and texts taken from their boxes.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "forms/controls/control_table.h"
#include "settings/colour_bars.h"
#include "settings/sample_label.h"

class QLabel;
class QLineEdit;

namespace core {
class Program;
}
namespace customcontrol {
class FontListControl;
}

namespace settings {

// A label's background and text colour (program colours).
void PaintLabel(QLabel& label, std::uint32_t back, std::uint32_t fore);

// The sample label shows the sample's font, colours and caption.
void ShowSample(QLabel& label, const SampleLabel& sample);
// Only its colours, for a step of a colour bar: the font lookup is the costly part of a sample.
void ShowSampleColours(QLabel& label, const SampleLabel& sample);

// HSclCol(0) .. (2) stand on the bars' values (without running their change rule again) and
// LblRGB(0) .. (2) show them.
void ShowBars(const forms::ControlTable& controls, const ColourBars& bars);
// LblRGB(j) shows the value of bar j.
void ShowComponent(const forms::ControlTable& controls, int j, int value);

// The Shift-JIS text of a box; nothing for a character Shift-JIS cannot hold (the boxes refuse
// those as they are typed).
std::optional<std::string> SjisOf(const QString& text);

// The font frame both dialogs have (CmbFont, CmbFontSize, ChkBold, ChkItalic) and the sample it
// drives. A name chosen in CmbFont: the sample takes it as the font list control names it (the
// list holds its entries in that order) and the check boxes show the font's bold and italic; false
// when nothing is chosen.
bool ChooseSampleFont(const forms::ControlTable& controls, SampleLabel& sample,
                      customcontrol::FontListControl& fontList);
// CmbFontSize chosen from or left: the sample takes a size the rule accepts; true when it did.
bool ApplySampleFontSize(const forms::ControlTable& controls, SampleLabel& sample);
// ChkBold or ChkItalic changed: the sample is bold and italic as they are ticked.
void TakeSampleStyle(const forms::ControlTable& controls, SampleLabel& sample);

// A box whose text becomes a setting takes at most the bytes a setting reads back: a longer text
// gets the over-long message and is cut (its change rule then runs again on the cut text). True
// when it was cut.
bool CutToSettingLength(QLineEdit& box, core::Program& program);

}  // namespace settings

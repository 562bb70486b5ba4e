/*
 * Carries values between a settings dialog's controls and its draft. The Show functions write
 * draft values to the labels and bars; the others read the boxes back, and those that return a
 * bool tell the caller whether to redraw or stop. Controls are looked up by fixed names, so a
 * dialog must have the ones a function asks for.
 */
#include "settings/settings_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/settings_file.h"
#include "customcontrol/control_host.h"
#include "forms/host_window.h"
#include "forms/text/dialog_routines.h"
#include "forms/text/font_mapping.h"
#include "platform/qt/qt_text.h"

namespace settings {

// Starting from the label's own palette keeps its other colours.
void PaintLabel(QLabel& label, std::uint32_t back, std::uint32_t fore) {
    QPalette p = label.palette();
    p.setColor(QPalette::Window, forms::toQColor(back));
    p.setColor(QPalette::WindowText, forms::toQColor(fore));
    label.setPalette(p);
    // Without this a label does not paint its background, and the back colour would not show.
    label.setAutoFillBackground(true);
}

void ShowSample(QLabel& label, const SampleLabel& sample) {
    // The font routine takes switches, -1 for on and 0 for off, not bools.
    label.setFont(forms::memoFont(sample.fontName, sample.fontSize, sample.bold ? -1 : 0, sample.italic ? -1 : 0));
    PaintLabel(label, sample.back, sample.fore);
    label.setText(platform::toQt(sample.caption));
}

void ShowSampleColours(QLabel& label, const SampleLabel& sample) { PaintLabel(label, sample.back, sample.fore); }

void ShowComponent(const forms::ControlTable& controls, int j, int value) {
    controls.get<forms::AutoLabel>("LblRGB", j).setText(platform::toQt(ComponentCaption(j, value)));
}

void ShowBars(const forms::ControlTable& controls, const ColourBars& bars) {
    for (int j = 0; j < 3; ++j) {
        auto& bar = controls.get<QScrollBar>("HSclCol", j);
        const int value = bars.values[static_cast<std::size_t>(j)];
        {
            // An event here would make the dialog store the bar's value while later bars still
            // show the old colour. The caption is therefore written by hand below.
            const QSignalBlocker quiet(bar);
            bar.setValue(value);
        }
        ShowComponent(controls, j, value);
    }
}

std::optional<std::string> SjisOf(const QString& text) { return platform::fromQt(text); }

bool ChooseSampleFont(const forms::ControlTable& controls, SampleLabel& sample,
                      customcontrol::FontListControl& fontList) {
    const int i = controls.get<QComboBox>("CmbFont").currentIndex();
    if (i < 0) return false;
    // The position in the combo box is used as the index in the font list, so both must keep the
    // same order.
    sample.chooseFont(fontList.fontName(i));
    controls.get<QCheckBox>("ChkBold").setChecked(sample.bold);
    controls.get<QCheckBox>("ChkItalic").setChecked(sample.italic);
    return true;
}

bool ApplySampleFontSize(const forms::ControlTable& controls, SampleLabel& sample) {
    const auto text = SjisOf(controls.get<QComboBox>("CmbFontSize").currentText());
    // Text with no Shift-JIS form counts as refused.
    return text && sample.applyFontSizeText(*text);
}

void TakeSampleStyle(const forms::ControlTable& controls, SampleLabel& sample) {
    sample.bold = controls.get<QCheckBox>("ChkBold").isChecked();
    sample.italic = controls.get<QCheckBox>("ChkItalic").isChecked();
}

bool CutToSettingLength(QLineEdit& box, core::Program& program) {
    constexpr auto limit = static_cast<std::int16_t>(core::kSettingTextBytes);
    // The limit counts Shift-JIS bytes, so a full-width character uses two. A text exactly at the
    // limit passes.
    if (forms::SjisLength(box.text()) <= limit) return false;
    forms::ReportTooLong(&box, limit, program);
    return true;
}

}  // namespace settings

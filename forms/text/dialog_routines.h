// Small routines every dialog of the program uses.
#pragma once

#include <cstdint>
#include <string>

#include <QString>

#include "core/help_system.h"
#include "core/program.h"
#include "core/screen_metrics.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace customcontrol {
class FontListControl;
}

namespace forms {

// Places the window in the middle of `area`: top = area top + (area height - window height) / 2
// and left = area left + (area width - window width) / 2, in twips.
void CentreWindow(QWidget* window, const core::ScreenMetrics& screen, const core::TwipRect& area);
// In the middle of the screen that holds the window's parent (the control bar, for the dialogs
// opened from its menu), so that a dialog opens where the user is looking; in the middle of the
// primary screen for a window without a parent.
void CentreWindow(QWidget* window, const core::ScreenMetrics& screen);

// Appends the standard font sizes "8", "9", "10" … "72".
void FillFontSizes(QComboBox* box);

// Appends Fonts(0) .. Fonts(FontCount - 1) of fntCtl to the list and selects the item whose
// name equals wantedSjis byte for byte; of several equal names the last is selected, with none
// no item is (current index -1).
void FillFontNames(QComboBox* list, const std::string& wantedSjis, customcontrol::FontListControl& fntCtl);

// Byte length of a text box's text in Shift-JIS. A character that Shift-JIS cannot hold counts
// as two bytes (a full-width character), the room it takes once it is replaced.
int SjisLength(const QString& text);

// The text cut to `limit` bytes of its Shift-JIS form; a double-byte character that straddles the
// limit is dropped whole.
QString CutToSjisBytes(const QString& text, int limit);

// Says "これ以上入力できません (半角<limit>文字まで)" (caption "ﾌｾﾝﾊﾞﾝ", exclamation, OK)
// and cuts the box's text to `limit` bytes; the cursor is put at the end of the text.
void ReportTooLong(QLineEdit* box, std::int16_t limit, core::Program& program);
void ReportTooLong(QPlainTextEdit* box, std::int16_t limit, core::Program& program);
void ReportTooLong(QTextEdit* box, std::int16_t limit, core::Program& program);
// Any of the three kinds.
void ReportTooLong(QWidget* box, std::int16_t limit, core::Program& program);

// The name of the Qt property that holds a window's help context (a 32-bit integer).
inline constexpr const char* kHelpContextProperty = "helpContext";

// Opens the help for a window as the F1 key would: the help file at the window's help context
// (the active window's when `window` is null; 0, no context, opens the contents). Mode 0 uses the
// window's context as it is; mode 1 sets it to `context` for the duration of the call and puts
// the old one back afterwards.
void ShowHelp(core::HelpSystem& help, QWidget* window, std::int16_t mode, std::int32_t context);

}  // namespace forms

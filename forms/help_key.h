// F1 on one of the program's windows opens the help at that window's help context, as ShowHelp
// with mode 0 does.
#pragma once

class QWidget;

namespace core {
class HelpSystem;
}

namespace forms {

// From now on F1 pressed in `window` (or in a control of it that does not use the key itself)
// opens `help` at the window's help context. Lives as long as the window.
void OpenHelpOnF1(QWidget& window, core::HelpSystem* help);

}  // namespace forms

// The about box FrmVer: the program's icon and its name with the version, OK to close.
#pragma once

#include <QWidget>

#include "core/program.h"
#include "forms/controls/control_table.h"
#include "forms/dialog_window.h"

namespace settings {

class FrmVer final : public forms::DialogWindow {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 2000;

    // Builds the box and runs its loading steps; `parent` is the window it belongs to (the bar).
    explicit FrmVer(core::Program& program, QWidget* parent = nullptr);

    void Form_Load();
    void CmdOK_Click();

    const forms::ControlTable& controls() const { return controls_; }

private:
    forms::ControlTable controls_;
};

// Opens the about box modally and returns when it has closed.
void ShowAbout(core::Program& program, QWidget* parent);

}  // namespace settings

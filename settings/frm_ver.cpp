#include "settings/frm_ver.h"

#include "core/title.h"
#include "forms/controls/control_events.h"
#include "forms/dialog_window.h"
#include "platform/qt/program_icon.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"

namespace settings {

namespace {

constexpr int kWidth = 4035, kHeight = 2415;
constexpr std::uint32_t kGreen = 0x008000;

// "System" is drawn with the bold Japanese UI face of the machine (font_mapping.cpp).
// clang-format off
constexpr forms::ControlSpec kControls[] = {
    {.name = "ImgIcon", .kind = forms::ControlKind::Image, .left = 600, .top = 120, .width = 480, .height = 480, .image = platform::ProgramIconImage, .description = "プログラムのアイコン"},
    {.name = "Label2", .kind = forms::ControlKind::AutoLabel, .left = 1320, .top = 240, .font = "System", .fontSize = 13.5, .foreColor = kGreen},
    {.name = "CmdOK", .kind = forms::ControlKind::Button, .left = 1320, .top = 1800, .width = 1335, .height = 495, .caption = "OK", .role = forms::ButtonRole::Default, .tabIndex = 0},
};
// clang-format on

}  // namespace

FrmVer::FrmVer(core::Program& program, QWidget* parent) : DialogWindow(program, parent), controls_(*this, kControls) {
    static const std::string caption = sjis::lit("バージョン情報");
    setCaption(caption);
    setHelpContext(kHelpContext);
    resizeTwips(kWidth, kHeight);
    const forms::Binding handlers[] = {
        {"CmdOK", forms::Event::Click, [this] { CmdOK_Click(); }},
    };
    controls_.bind(handlers);
    Form_Load();
}

void FrmVer::Form_Load() {
    const QString version = platform::toQt(core::VersionText());
    controls_.get<forms::AutoLabel>("Label2").setText(version);
    // A reader says a dialog's name and the focused button; what the box is there to tell is
    // said with them.
    setAccessibleDescription(version);
    centre();
}

void FrmVer::CmdOK_Click() { accept(); }

void ShowAbout(core::Program& program, QWidget* parent) {
    FrmVer box(program, parent);
    forms::ShowModal(program, box);
}

}  // namespace settings

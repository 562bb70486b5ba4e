// The base of the program's dialogs: a framed window of fixed size with a caption, a light grey
// background, a help context that F1 opens, a default button that Enter presses and a cancel
// button that Esc presses. Sizes are twips of its inside (the design size, without the frame the
// window system adds). Shown modally with ShowModal (modal.h).
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/program.h"
#include "core/screen_metrics.h"
#include "forms/twips_surface.h"

class QPushButton;

namespace forms {

// The light grey of the dialogs, RGB 192,192,192.
inline constexpr std::uint32_t kDialogGrey = 0xC0C0C0;

class DialogWindow : public QDialog, public TwipsSurface {
    Q_OBJECT
    Q_PROPERTY(int helpContext READ helpContext WRITE setHelpContext)

public:
    explicit DialogWindow(core::Program& program, QWidget* parent = nullptr);
    ~DialogWindow() override;

    core::Program& program() const { return program_; }
    QWidget& surface() override { return *this; }
    void setButtonRole(QPushButton& button, ButtonRole role) override;

    // Shift-JIS caption.
    void setCaption(const std::string& sjisCaption);
    const std::string& caption() const { return caption_; }

    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    // Blue * 65536 + green * 256 + red.
    std::uint32_t backColor() const { return backColor_; }
    void setBackColor(std::uint32_t rgb);

    // The font every control has unless its table row names another: a design name (UTF-8,
    // mapped to an installed font) and points.
    void setDesignFont(std::string_view utf8Name, double points);

    // The inside in twips; the user cannot change it.
    void resizeTwips(int width, int height);
    void setWidthTwips(int width) { resizeTwips(width, heightTwips()); }
    int widthTwips() const;
    int heightTwips() const;
    // Without the control menu the frame has no close box (Alt+F4 and Esc still close).
    void setControlMenu(bool shown);

    // In the middle of the home screen when one is set, else of the screen that holds the parent
    // window, else of the primary screen (CentreWindow).
    void centre();
    // The screen the dialog belongs on (the memo's screen for the editor of a memo).
    void setHomeScreen(const core::TwipRect& area) { homeScreen_ = area; }

    QPushButton* defaultButton() const { return default_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Presses the cancel button as Esc does; without one the dialog closes.
    void pressCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    core::Program& program_;
    std::string caption_;
    int helpContext_ = 0;
    std::uint32_t backColor_ = kDialogGrey;
    std::optional<core::TwipRect> homeScreen_;
    int widthTw_ = 0, heightTw_ = 0;
    QPushButton* default_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Shows the dialog modally and returns its result (QDialog::Accepted or Rejected) when it has
// closed; the dialog-open flag is set meanwhile and cleared on every way out.
int ShowModal(core::Program& program, QDialog& dialog);

}  // namespace forms

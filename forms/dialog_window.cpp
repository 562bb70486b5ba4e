/*
 * Runs a modal dialog of fixed size whose measures are kept in twips and turned into pixels for
 * Qt. The constructor sets up frame, colour, font and F1; setButtonRole then records which buttons
 * are the default and the cancel one. Esc goes through pressCancel to a click of the cancel
 * button, so its handlers run, or to reject() when there is none. ShowModal wraps the event loop
 * in a ModalScope.
 */
#include "forms/dialog_window.h"

#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <stdexcept>

#include "core/modal_scope.h"
#include "forms/host_window.h"
#include "forms/text/dialog_routines.h"
#include "forms/text/font_mapping.h"
#include "platform/qt/qt_text.h"

namespace forms {

namespace {

constexpr Qt::WindowFlags kFramed =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

}  // namespace

DialogWindow::DialogWindow(core::Program& program, QWidget* parent)
    : QDialog(parent), TwipsSurface(*program.services.screen), program_(program) {
    setWindowFlags(kFramed | Qt::WindowCloseButtonHint);
    setModal(true);
    setSizeGripEnabled(false);
    setAutoFillBackground(true);
    backColor_ = ~kDialogGrey;  // so that the first setBackColor paints
    setBackColor(kDialogGrey);
    setDesignFont("MS UI Gothic", 9);

    // F1 anywhere in the dialog, whichever control has the focus.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, this, [this] {
        // The context is read at the key press, so a later setHelpContext counts.
        if (program_.services.help) program_.services.help->open(helpContext_);
    });
}

DialogWindow::~DialogWindow() = default;

// A second default or cancel button throws std::logic_error, even if it is the same button again.
void DialogWindow::setButtonRole(QPushButton& button, ButtonRole role) {
    switch (role) {
        case ButtonRole::None:
            return;
        case ButtonRole::Default:
            if (default_) throw std::logic_error("a dialog has one default button");
            default_ = &button;
            button.setDefault(true);
            return;
        case ButtonRole::Cancel:
            if (cancel_) throw std::logic_error("a dialog has one cancel button");
            cancel_ = &button;
            return;
    }
}

void DialogWindow::setCaption(const std::string& sjisCaption) {
    caption_ = sjisCaption;
    setWindowTitle(platform::toQt(sjisCaption));
}

void DialogWindow::setBackColor(std::uint32_t rgb) {
    if (rgb == backColor_) return;
    backColor_ = rgb;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(rgb));
    setPalette(p);
}

void DialogWindow::setDesignFont(std::string_view utf8Name, double points) {
    setFont(controlFont(QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size())), points));
}

// Negative sizes become 0. The twips are stored as well, since whole pixels cannot hold each
// value.
void DialogWindow::resizeTwips(int width, int height) {
    widthTw_ = std::max(width, 0);
    heightTw_ = std::max(height, 0);
    setFixedSize(twipsToPixelSize(widthTw_, twipsPerPixelX()), twipsToPixelSize(heightTw_, twipsPerPixelY()));
}

// At 15 twips per pixel a width of 1000 is no whole number of pixels, and 67 pixels would read
// back as 1005. While the window still has the pixel width of the stored twips, the stored value
// is returned.
int DialogWindow::widthTwips() const {
    return width() == twipsToPixelSize(widthTw_, twipsPerPixelX())
               ? widthTw_
               : toIntTwips(pixelsToTwips(width(), twipsPerPixelX()));
}

int DialogWindow::heightTwips() const {
    return height() == twipsToPixelSize(heightTw_, twipsPerPixelY())
               ? heightTw_
               : toIntTwips(pixelsToTwips(height(), twipsPerPixelY()));
}

void DialogWindow::setControlMenu(bool shown) {
    // Has to be read first: setWindowFlags hides a visible window, which is then shown again.
    const bool visible = isVisible();
    setWindowFlags(shown ? kFramed | Qt::WindowCloseButtonHint : kFramed);
    if (visible) show();
}

void DialogWindow::centre() {
    if (homeScreen_)
        CentreWindow(this, metrics(), *homeScreen_);
    else
        CentreWindow(this, metrics());
}

void DialogWindow::pressCancel() {
    if (!cancel_) {
        reject();
        return;
    }
    // A cancel button that cannot be pressed now leaves the dialog open.
    if (cancel_->isEnabled() && cancel_->isVisible()) cancel_->click();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // Caught before QDialog, whose own Esc handling would reject the dialog without pressing the
    // cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        pressCancel();
        event->accept();
        return;
    }
    // Enter presses the default button (or the focused one), as QDialog does.
    QDialog::keyPressEvent(event);
}

int ShowModal(core::Program& program, QDialog& dialog) {
    // Opened before exec() and, as a local, closed on return or exception.
    core::ModalScope open(program);
    return dialog.exec();
}

}  // namespace forms

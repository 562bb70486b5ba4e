#include "platform/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/qt/qt_text.h"

namespace platform {

void SetUpMessageBox(QMessageBox& box, const std::string& caption, const std::string& text, core::MsgIcon icon,
                     core::MsgButtons buttons) {
    box.setWindowTitle(toQt(caption));
    box.setText(toQt(text));
    // Memo texts may hold anything; never let Qt guess that one is rich text.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
        case core::MsgIcon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case core::MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case core::MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (buttons) {
        case core::MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case core::MsgButtons::OkCancel:
            // The program's OK/Cancel questions ask before something is lost for good (a memo
            // deleted): Enter, pressed out of habit or by a reader's user who has only heard the
            // memo's text, must not be what loses it.
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case core::MsgButtons::YesNo:
            // Escape (and closing the box) answer No: every Yes/No question of the program asks
            // before it changes something, so No is the answer that leaves things as they are.
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
}

core::MsgAnswer AnswerOf(int standardButton, core::MsgButtons buttons) {
    switch (standardButton) {
        case QMessageBox::Ok:
            return core::MsgAnswer::Ok;
        case QMessageBox::Cancel:
            return core::MsgAnswer::Cancel;
        case QMessageBox::Yes:
            return core::MsgAnswer::Yes;
        case QMessageBox::No:
            return core::MsgAnswer::No;
        default:
            break;
    }
    return core::UnansweredAnswer(buttons);
}

namespace {

// Asks in a box over the active window and gives that window the keyboard back afterwards: left
// to itself, a window manager hands it to whichever window it likes (the bar, for a memo's
// question), and a keyboard or screen-reader user is taken away from the memo just spoken of.
int AskOverActiveWindow(QMessageBox& box) {
    QPointer<QWidget> opener = QApplication::activeWindow();
    box.setParent(opener, box.windowFlags());
    box.setWindowModality(Qt::ApplicationModal);
    const int answer = box.exec();
    if (opener && opener->isVisible()) opener->activateWindow();
    return answer;
}

}  // namespace

core::MsgAnswer QtMessageBoxes::showUtf8(const std::string& caption, const std::string& utf8Text, core::MsgIcon icon,
                                         core::MsgButtons buttons) {
    QMessageBox box;
    SetUpMessageBox(box, caption, {}, icon, buttons);
    box.setText(QString::fromStdString(utf8Text));
    return AnswerOf(AskOverActiveWindow(box), buttons);
}

core::MsgAnswer QtMessageBoxes::show(const std::string& caption, const std::string& text, core::MsgIcon icon,
                                     core::MsgButtons buttons) {
    QMessageBox box;
    SetUpMessageBox(box, caption, text, icon, buttons);
    return AnswerOf(AskOverActiveWindow(box), buttons);
}

}  // namespace platform

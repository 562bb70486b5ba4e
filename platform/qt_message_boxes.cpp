#include "platform/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt_text.h"

namespace platform {

void SetUpMessageBox(QMessageBox& box, const std::string& caption, const std::string& text, MsgIcon icon,
                     MsgButtons buttons) {
    box.setWindowTitle(toQt(caption));
    box.setText(toQt(text));
    // Memo texts may hold anything; never let Qt guess that one is rich text.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
        case MsgIcon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            // Escape (and closing the box) answer No: every Yes/No question of the program asks
            // before it changes something, so No is the answer that leaves things as they are.
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
}

MsgAnswer AnswerOf(int standardButton, MsgButtons buttons) {
    switch (standardButton) {
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        default:
            break;
    }
    // Closed some other way: the answer that changes nothing.
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::OkCancel:
            return MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
    }
    return MsgAnswer::Ok;
}

MsgAnswer QtMessageBoxes::show(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons) {
    QMessageBox box(QApplication::activeWindow());
    SetUpMessageBox(box, caption, text, icon, buttons);
    box.setWindowModality(Qt::ApplicationModal);
    return AnswerOf(box.exec(), buttons);
}

}  // namespace platform

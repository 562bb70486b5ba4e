/*
 * Gives the Tab focus policy to the chosen radio button and takes it from the other exclusive ones
 * in its frame.
 */
#include "forms/controls/option_focus.h"

#include <QRadioButton>

namespace forms {
namespace {

void makeTabStop(QRadioButton& chosen) {
    QWidget* frame = chosen.parentWidget();
    if (!frame || !chosen.autoExclusive()) return;
    for (QObject* o : frame->children()) {
        auto* b = qobject_cast<QRadioButton*>(o);
        if (!b || !b->autoExclusive()) continue;
        const Qt::FocusPolicy p = b->focusPolicy();
        // Only the Tab bit changes, so focus by click stays as it was.
        b->setFocusPolicy(b == &chosen ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus));
    }
}

}  // namespace

void KeepTabStopOnTheChosenOption(QRadioButton& option) {
    QObject::connect(&option, &QRadioButton::toggled, &option, [&option](bool on) {
        if (on) makeTabStop(option);
    });
    // An option chosen beforehand sends no toggle.
    if (option.isChecked()) makeTabStop(option);
}

}  // namespace forms

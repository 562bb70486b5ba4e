// Tab and the option buttons of a frame: Qt keeps one tab stop in a group of options, the one
// that last had the focus, so Tab entered a group at its first option whatever was chosen. The
// chosen option is made the tab stop instead, so Tab lands on it (a reader hears the choice) and
// the next Tab leaves the group; the arrow keys move within it.
#pragma once

class QRadioButton;

namespace forms {

// Keeps the option's group's tab stop on its chosen option, from now on.
void KeepTabStopOnTheChosenOption(QRadioButton& option);

}  // namespace forms

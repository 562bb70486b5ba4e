// The calendar's weekday headings and day cells as one panel of their frame, which a screen reader
// reads as the table of the month: six rows of seven days under the weekdays' column headers.
#pragma once

class QWidget;

namespace forms {
class ControlTable;
}

namespace editor {

// Moves LblYou(0..6) and LblDate(0..41) of `controls` into a panel of their frame that just holds
// them, each at the same place on screen and in the same place of the tab order, and makes the
// panel a table to a reader with the headings, named by their weekdays, as its column headers.
// The controls keep their names and their handlers. The panel is named by the month it shows
// (FrmMod names it as it draws a month).
QWidget& GatherCalendarGrid(const forms::ControlTable& controls);

}  // namespace editor

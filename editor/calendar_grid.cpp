/*
 * Moves the weekday headings and day cells under one new widget sized to their combined rectangle,
 * then registers that widget as a table for screen readers. The rectangle must be complete before
 * the first move, because every control's new position is computed from it.
 */
#include "editor/calendar_grid.h"

#include <QWidget>
#include <vector>

#include "editor/calendar_month.h"
#include "forms/controls/control_accessibility.h"
#include "forms/controls/control_table.h"
#include "platform/qt/qt_text.h"

namespace editor {

QWidget& GatherCalendarGrid(const forms::ControlTable& controls) {
    std::vector<QWidget*> headings, days;
    for (int i = 0; i < kCalendarColumns; ++i) headings.push_back(&controls.get<QWidget>("LblYou", i));
    for (int i = 0; i < kCalendarCells; ++i) days.push_back(&controls.get<QWidget>("LblDate", i));
    QWidget* frame = days.front()->parentWidget();
    QRect area;
    for (QWidget* w : headings) area |= w->geometry();
    for (QWidget* w : days) area |= w->geometry();

    // A plain widget paints nothing: the frame shows through between the cells, as before.
    auto* grid = new QWidget(frame);
    grid->setObjectName(QStringLiteral("CalendarGrid"));
    grid->setGeometry(area);
    auto moveIn = [&](QWidget* w) {
        // setParent hides a widget, so its own hidden flag is read first and restored last. With
        // the area at (100, 50), a cell at (120, 80) lands at (20, 30).
        const bool shown = !w->isHidden();
        const QRect r = w->geometry().translated(-area.topLeft());
        // Within one window the tab order stays as it was.
        w->setParent(grid);
        w->setGeometry(r);
        w->setVisible(shown);
    };
    for (QWidget* w : headings) moveIn(w);
    for (QWidget* w : days) moveIn(w);
    for (int i = 0; i < kCalendarColumns; ++i)
        headings[static_cast<std::size_t>(i)]->setAccessibleName(platform::toQt(SpokenWeekday(i)));
    forms::SetTableForReaders(*grid, headings, days);
    return *grid;
}

}  // namespace editor

// What screen readers and other assistive tools see of the program's own controls (Qt serves them
// over AT-SPI on Linux): the self-sizing labels as text labels that read their text, and the names
// a control table gives.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace forms {

// Installs the accessible views of the program's own widget classes, once per process.
void InstallAccessibleFactories();

// One of a set of controls of which one is the chosen (the colour swatches): a reader hears the
// chosen one as selected, and the change as it happens.
void SetChosenForReaders(QWidget& control, bool chosen);

// A control that shows a filler and means nothing (an empty cell of the calendar): a reader
// passes it by, as it does a control that is not on screen.
void SetSilentForReaders(QWidget& control, bool silent);

// A panel holding a grid of controls (the calendar's days under their weekday headings), read as a
// table: `columnHeaders` head its columns, one each, and `cells` fill its rows one after the other.
// The panel is named by its accessible name. A cell keeps its name and its silence
// (SetSilentForReaders) and tells its row, its column and its column's header; a reader can ask the
// table for the cell at a row and column. Call it once the controls stand in the panel: what a
// reader was shown of them before is made anew.
void SetTableForReaders(QWidget& panel, std::vector<QWidget*> columnHeaders, std::vector<QWidget*> cells);

// A shown text as a screen reader reads it: every line break (CR LF, or a lone CR or LF, as the
// labels break lines) one LF.
QString ReadersText(const QString& shown);

// The text a window shows for readers (HostWindow::textForReaders) went from `shownBefore` to
// `shownNow`: a reader's copy of it is replaced, as a text box's is when its text changes.
void TellReadersTextReplaced(QWidget& window, const QString& shownBefore, const QString& shownNow);

// A caption as a screen reader says it: the access-key marks removed ("&&" stays one "&").
QString WithoutAccessKeys(const QString& caption);

}  // namespace forms

// The program's one-line text box: a QLineEdit that a screen reader reads whole.
//
// Qt's own accessible view of a line edit reports every text attribute run as empty (from the
// offset to itself). Orca builds the line it speaks from those runs, so it dropped the last
// character of every box ("あと@" for "あと@日"). A box of this class answers with one run
// covering its whole text, and is otherwise read and edited as Qt's line edits are.
//
// A box also never tells of a caret move before it has told that it has the focus: Orca takes a
// caret that moves first for the focus and keeps silent about the box (the first Tab into an
// empty box).
#pragma once

#include <QLineEdit>

class QAccessibleInterface;

namespace forms {

class LineBox : public QLineEdit {
    Q_OBJECT

public:
    explicit LineBox(QWidget* parent = nullptr);
    // Where the character at `offset` of the shown text lies, in the box's own coordinates
    // (measured from the text cursor, so the box's sideways scroll is taken into account).
    QRect characterBox(int offset) const;
    // The text as shown (stars in a password box).
    QString shownText() const { return echoMode() == Normal ? text() : displayText(); }
};

// The accessible view of a LineBox, for the program's accessible factory (null for other objects).
QAccessibleInterface* LineBoxAccessible(const QString& className, QObject* object);

}  // namespace forms

/*
 * Gives a screen reader its view of a one-line text box. The factory function at the end wraps a
 * box in a view that keeps no copy of the text and asks the box anew on each call. Reading goes by
 * the text as shown, so a password box gives out its stars, while editing changes the real text
 * through setText(). Offsets are QString indices, and an end offset is exclusive.
 */
#include "forms/text/line_box.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

namespace forms {

LineBox::LineBox(QWidget* parent) : QLineEdit(parent) {
    // Qt tells of the caret whenever it stands elsewhere than when last told, and its first
    // "last told" is nowhere: a box never given a text told of its caret the first time the focus
    // came in, before the focus itself. Placed once now, it is told only when it moves.
    setCursorPosition(0);
}

// Measures from the text cursor: with "abcd" and the cursor at 2, offset 3 lies the width of "c"
// to the right of it and offset 0 the width of "ab" to the left. An offset outside the text gives
// a null rectangle. It belongs to the box because QLineEdit's cursorRect() is protected.
QRect LineBox::characterBox(int offset) const {
    const QString shown = shownText();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    const int at = cursorPosition();
    const int x = offset >= at ? cursor.center().x() + metrics.horizontalAdvance(shown.mid(at, offset - at))
                               : cursor.center().x() - metrics.horizontalAdvance(shown.mid(offset, at - offset));
    return QRect(x, cursor.top(), metrics.horizontalAdvance(shown.at(offset)), cursor.height());
}

namespace {

class LineBoxView final : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit LineBoxView(LineBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // The caller casts the void pointer straight back to the interface it asked for, so each must
    // be cast to its own base first; a plain `this` would point at the wrong part of the object.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        QString out;
        if (t == QAccessible::Value && box()->echoMode() != QLineEdit::NoEcho) out = box()->shownText();
        if (out.isEmpty()) out = QAccessibleWidget::text(t);
        if (out.isEmpty() && t == QAccessible::Description) out = box()->placeholderText();
        return out;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // setText() also works on a read-only box, so the check has to be made here, as in the
        // editing methods below.
        if (!box()->isReadOnly()) box()->setText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (box()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        if (box()->echoMode() != QLineEdit::Normal) s.passwordEdit = true;
        s.selectableText = true;
        return s;
    }

    // The text: one run of attributes over all of it (the fault this class is for).
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int count = characterCount();
        // An offset equal to the count is valid, because the caret can stand behind the last
        // character. In "あと@日" each offset from 0 to 4 gives the run 0 to 4.
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return {};
    }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) return {};
        return box()->shownText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->shownText().size()); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QRect characterRect(int offset) const override {
        const QRect r = box()->characterBox(offset);
        // A null rectangle stays null; mapping it would turn it into a place on the screen.
        return r.isNull() ? QRect() : QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = box()->mapFromGlobal(point);
        return box()->rect().contains(local) ? box()->cursorPositionAt(local) : -1;
    }
    // The box scrolls to keep its cursor in view, so the end is shown first and the start last:
    // where both do not fit, the start wins. The cursor is left at startIndex.
    void scrollToSubstring(int startIndex, int endIndex) override {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !box()->hasSelectedText()) return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
    // A line edit has one selection at most, so adding one replaces the old.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override {
        if (index == 0) box()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index != 0) return;
        // The box takes a start and a length: offsets 2 to 5 become start 2, length 3.
        box()->setSelection(startOffset, endOffset - startOffset);
    }

    // Editing goes through the box's text, so its guard sees what a reader's user inserts.
    void deleteText(int startOffset, int endOffset) override {
        if (box()->isReadOnly() || startOffset > endOffset) return;
        // Works on text(), not the shown text, so that stars are not written back into a password
        // box. Deleting 1 to 3 from "abcd" leaves "ad".
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        if (box()->isReadOnly()) return;
        box()->setText(box()->text().insert(offset, text));
        // setText() leaves the cursor at the end of the text; this puts it behind what was
        // inserted.
        box()->setCursorPosition(offset + static_cast<int>(text.size()));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (box()->isReadOnly() || startOffset > endOffset) return;
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The cast holds because the constructor accepts only a LineBox.
    LineBox* box() const { return static_cast<LineBox*>(widget()); }
};

}  // namespace

// Qt asks with the name of the object's class and then of its base classes, so a class derived
// from LineBox gets this view too. The literal must match the class's qualified name.
QAccessibleInterface* LineBoxAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("forms::LineBox"))
        if (auto* box = qobject_cast<LineBox*>(object)) return new LineBoxView(box);
    return nullptr;
}

}  // namespace forms

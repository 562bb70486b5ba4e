// The controls of a window from one table in code: name, kind, place and size in twips, caption.
// Building the table creates and places the widgets; a control is then found by its name (and
// its index, for the members of a control array such as OptWaku(1) .. OptWaku(5)).
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_window.h"

namespace platform {

enum class ControlKind {
    Label,             // fixed size, wraps its text
    AutoLabel,         // sizes itself to its text, transparent background (AutoLabel below)
    Button,            // push button
    TextBox,           // one line
    MultiLineTextBox,  // several lines, vertical scroll bar
    Frame,             // titled frame; controls name it as their container
    OptionButton,
    CheckBox,
    ComboBox,       // drop-down list, no typing
    DropDownCombo,  // drop-down list with a text field
    ListBox,
    HScrollBar,
    VScrollBar,
    Line,   // from (left, top) to (left + width, top + height); width or height may be < 0
    Shape,  // rectangle outline
    Image,
};

struct ControlSpec {
    std::string_view name;  // "Lbl1", "CmdNew", "OptWaku"
    ControlKind kind;
    int left = 0, top = 0, width = 0, height = 0;  // twips, relative to the container
    std::string_view caption = {};                 // UTF-8 text of the program; must be storable in Shift-JIS
    int index = -1;                                // >= 0: member `index` of the control array `name`
    std::string_view container = {};               // name of the Frame that holds the control; empty: the window
};

// A label that sizes itself to its text: as wide as its widest line and one line height per
// line (a line break is CR LF, or a lone CR or LF); an empty text keeps the height of one line.
// The background stays transparent; the text is drawn as it is (no access keys, no wrapping).
class AutoLabel : public QWidget {
    Q_OBJECT

public:
    explicit AutoLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setTextColor(const QColor& color);
    const QColor& textColor() const { return color_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void fit();

    QString text_;
    QStringList lines_;
    QColor color_{Qt::black};
};

// A straight line between two corners of its box.
class LineControl : public QWidget {
    Q_OBJECT

public:
    LineControl(QWidget* parent, bool fallsToTheRight);
    void setColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool fallsToTheRight_;  // from top left to bottom right; otherwise bottom left to top right
    QColor color_{Qt::black};
};

// A rectangle outline.
class ShapeControl : public QWidget {
    Q_OBJECT

public:
    explicit ShapeControl(QWidget* parent);
    void setColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_{Qt::black};
};

struct ControlNotFound : std::logic_error {
    using std::logic_error::logic_error;
};

class ControlTable {
public:
    // Creates every control of `table` on `window` in table order, so later ones lie on top.
    // A container must come before the controls it holds. A broken table (unknown container,
    // name used twice) is a programming error and throws ControlNotFound / std::logic_error.
    ControlTable(HostWindow& window, std::span<const ControlSpec> table);

    // Nothing when there is no such control.
    QWidget* find(std::string_view name, int index = -1) const;

    // The control as its widget class (AutoLabel, QPushButton, QLineEdit, QPlainTextEdit,
    // QGroupBox, QRadioButton, QCheckBox, QComboBox, QListWidget, QScrollBar, LineControl,
    // ShapeControl, QLabel); throws ControlNotFound when absent or of another class.
    template <class T>
    T& get(std::string_view name, int index = -1) const {
        T* w = qobject_cast<T*>(find(name, index));
        if (!w) throw ControlNotFound("no control " + std::string(name) + " of that kind");
        return *w;
    }

    struct Entry {
        std::string name;
        int index;
        ControlKind kind;
        QWidget* widget;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// The object name a control gets: "Lbl1", or "OptWaku(3)" for a member of an array.
QString controlObjectName(std::string_view name, int index);

}  // namespace platform

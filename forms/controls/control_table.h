// The controls of a window from one table in code: name, kind, place and size in twips, caption,
// and what the design gives each control (font, colours, border, button role, tab order, range,
// image, the description a screen reader says). Building the table creates and places the widgets
// on a borderless window or a dialog; a control is then found by its name (and its index, for the
// members of a control array such as OptWaku(1) .. OptWaku(5)), and the window's handlers are
// bound to the controls' events by name from a second table (control_events.h).
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "forms/controls/controls.h"
#include "forms/host_window.h"
#include "forms/twips_surface.h"

namespace forms {

enum class ControlKind {
    Label,             // fixed size, wraps its text (TextLabel)
    AutoLabel,         // sizes itself to its text, transparent background (AutoLabel)
    Button,            // push button
    TextBox,           // one line
    MultiLineTextBox,  // several lines broken only where the text breaks them; both scroll bars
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

    // Font of the design ("ＭＳ ゴシック", "System"), mapped to an installed one; empty and 0:
    // the container's font.
    std::string_view font = {};
    double fontSize = 0;  // points, fractions allowed (9.75, 10.5)
    // Program colours (blue * 65536 + green * 256 + red); none: the window's.
    std::optional<std::uint32_t> foreColor = {};
    std::optional<std::uint32_t> backColor = {};  // labels: an opaque background
    bool border = false;                          // labels: a single line around them
    Align align = Align::Left;                    // labels: where the text stands
    ButtonRole role = ButtonRole::None;           // buttons of a dialog: pressed by Enter / Esc
    // >= 0: place in the window's tab order (a label there takes the focus); controls of the
    // same place follow one another in table order.
    int tabIndex = -1;
    int scrollMin = 0, scrollMax = 32767;  // scroll bars
    int borderWidth = 1;                   // shapes: pixels
    QImage (*image)() = nullptr;           // images: what they show
    // What a screen reader says for a control without a caption ("新規メモ", "メモの本文"), in
    // UTF-8; for a control with a caption, a longer description.
    std::string_view description = {};
    bool enabled = true;
    bool visible = true;
};

struct ControlNotFound : std::logic_error {
    using std::logic_error::logic_error;
};

struct Binding;

class ControlTable {
public:
    // Creates every control of `table` on `window` in table order, so later ones lie on top.
    // A container must come before the controls it holds. A broken table (unknown container,
    // name used twice, a dialog role outside a dialog) is a programming error and throws
    // ControlNotFound / std::logic_error.
    ControlTable(TwipsSurface& window, std::span<const ControlSpec> table);

    // Nothing when there is no such control.
    QWidget* find(std::string_view name, int index = -1) const;

    // The control as its widget class (AutoLabel, QPushButton, QLineEdit, QPlainTextEdit,
    // QGroupBox, QRadioButton, QCheckBox, QComboBox, QListWidget, QScrollBar, LineControl,
    // ShapeControl, TextLabel or QLabel for a label, QLabel for an image); throws ControlNotFound
    // when absent or of another class.
    template <class T>
    T& get(std::string_view name, int index = -1) const {
        T* w = qobject_cast<T*>(find(name, index));
        if (!w) throw ControlNotFound("no control " + std::string(name) + " of that kind");
        return *w;
    }

    // Joins the window's handlers to the events of its controls (control_events.h).
    void bind(std::span<const Binding> handlers);

    struct Entry {
        std::string name;
        int index;
        ControlKind kind;
        QWidget* widget;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    TwipsSurface& window() const { return window_; }

private:
    TwipsSurface& window_;
    std::vector<Entry> entries_;
};

// The object name a control gets: "Lbl1", or "OptWaku(3)" for a member of an array.
QString controlObjectName(std::string_view name, int index);

}  // namespace forms

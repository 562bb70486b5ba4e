// The window's handlers joined to its controls' events from one table, by control name:
//
//     const forms::Binding handlers[] = {
//         {"CmdOK", forms::Event::Click, [this] { CmdOK_Click(); }},
//         {"LblBCol", forms::Event::Click, [this](int i) { LblBCol_Click(i); }},
//         {"LblCol", forms::Event::MouseDown, [this](int i, const forms::MouseArgs& m) { ... }},
//         {"Form", forms::Event::Activate, [this] { Form_Activate(); }},
//     };
//     controls_.bind(handlers);
//
// A name binds every member of a control array; the handler receives the member's index (-1 for
// a control that is no array). "Form" is the window itself. A name without a control, or an
// event the control does not have, is a programming error (ControlNotFound / std::logic_error).
#pragma once

#include <functional>
#include <string_view>
#include <variant>

#include "forms/controls/control_table.h"
#include "forms/host_window.h"

namespace forms {

enum class Event {
    // Buttons: pressed. Labels and images: the left button pressed and let go on them.
    // Option buttons: selected; check boxes: ticked or cleared; list and combo boxes: another
    // entry selected. The last three also when the program sets the value, as the rules of the
    // dialogs expect.
    Click,
    DblClick,   // labels, images, list boxes (on an entry), text boxes
    MouseDown,  // any button pressed on a label, image or frame; the handler receives the button
    MouseUp,
    // Text boxes and editable combo boxes: the text changed (also by the program). Check boxes:
    // ticked or cleared. Scroll bars: the value changed (a click, a key, the thumb let go, the
    // program).
    Change,
    Select,     // option buttons selected; combo and list boxes: another entry selected
    LostFocus,  // the focus went to another control of the program (not to the control's own popup)
    Scroll,     // scroll bars: the thumb is being dragged (each step on the way)
    Activate,   // "Form": the window became the active window
};

// The name that stands for the window itself in a handler table.
inline constexpr std::string_view kFormName = "Form";

using Handler = std::variant<std::function<void()>, std::function<void(int index)>,
                             std::function<void(int index, const MouseArgs& mouse)>>;

struct Binding {
    std::string_view name;
    Event event;
    Handler handler;
};

}  // namespace forms

// The input method (the Japanese conversion) of the text box that has the keyboard focus: whether
// it is open, and opening or closing it. Where no input method runs it is closed and stays closed;
// neither call ever fails. A run without one leaves Services::inputMethod null, which reads the
// same: closed.
#pragma once

namespace core {

class InputMethod {
public:
    virtual ~InputMethod() = default;
    virtual bool isOpen() = 0;
    virtual void setOpen(bool open) = 0;
};

}  // namespace core

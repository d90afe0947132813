// The native side of a single-line text box: the text lives in the widget, which the user
// may select and copy from.
#pragma once

#include "forms/NativeControl.h"
#include "forms/Types.h"

#include <string>

namespace forms {

class INativeEdit : public INativeControl {
public:
    virtual std::string Text() const = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool Value) = 0;
    virtual void SetBorderStyle(TBorderStyle Value) = 0;
    virtual void SetColor(TColor Value) = 0;
};

} // namespace forms

// A push button as the system's BUTTON, drawn as the default button while it has the focus.
#pragma once

#include "forms/NativeButton.h"
#include "forms/win32/Win32Control.h"

namespace forms {

class TWin32Button : public TWin32Control<INativeButton> {
public:
    explicit TWin32Button(INativeButtonListener& Listener);
};

} // namespace forms

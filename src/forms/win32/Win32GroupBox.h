// A captioned frame as the system's group box, which here is also the parent of its controls.
#pragma once

#include "forms/win32/Win32Control.h"

namespace forms {

class TWin32GroupBox : public TWin32Control<INativeControl> {
public:
    TWin32GroupBox();
};

} // namespace forms

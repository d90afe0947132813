// A label as the system's STATIC, measured in the font it was handed.
#pragma once

#include "forms/NativeLabel.h"
#include "forms/win32/Win32Control.h"

namespace forms {

class TWin32Label : public TWin32Control<INativeLabel> {
public:
    TWin32Label();
    TSize MeasureText(const std::string& Text) const override;
};

} // namespace forms

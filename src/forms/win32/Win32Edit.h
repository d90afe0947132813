// A single-line text box as the system's EDIT, in its own colour even when read-only.
#pragma once

#include "forms/NativeEdit.h"
#include "forms/win32/Win32Control.h"

namespace forms {

class TWin32Edit : public TWin32Control<INativeEdit> {
public:
    TWin32Edit();
    std::string Text() const override;
    bool ReadOnly() const override;
    void SetReadOnly(bool Value) override;
    void SetBorderStyle(TBorderStyle Value) override;
    void SetColor(TColor Value) override;

private:
    TColor FColor = clWindow;
};

} // namespace forms

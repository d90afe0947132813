// A single-line text box; read-only here means it shows a text that can be selected and copied.
#pragma once

#include "forms/Types.h"
#include "forms/WinControl.h"

namespace forms {

class INativeEdit;

class TEdit : public TWinControl {
public:
    TEdit();
    std::string_view ClassName() const override { return "TEdit"; }

    std::string Text() const;
    void SetText(const std::string& Value);

    bool ReadOnly() const;
    void SetReadOnly(bool Value);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

private:
    INativeEdit& NativeEdit() const;

    TBorderStyle FBorderStyle = bsSingle;
    TColor FColor = clWindow;
};

} // namespace forms

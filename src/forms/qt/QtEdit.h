// A single-line text box as a TEditWidget (a QLineEdit with the layer's focus behaviour).
#pragma once

#include "forms/NativeEdit.h"
#include "forms/qt/QtControl.h"

namespace forms {

class TQtEdit : public TQtControl<INativeEdit> {
public:
    TQtEdit();
    void SetText(const std::string& Text) override;
    std::string Text() const override;
    bool ReadOnly() const override;
    void SetReadOnly(bool Value) override;
    void SetBorderStyle(TBorderStyle Value) override;
    void SetColor(TColor Value) override;
};

} // namespace forms

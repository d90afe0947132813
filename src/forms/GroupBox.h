// A captioned frame that holds other controls; Tab passes through it, never stops on it.
#pragma once

#include "forms/WinControl.h"

namespace forms {

class TGroupBox : public TWinControl {
public:
    TGroupBox();
    std::string_view ClassName() const override { return "TGroupBox"; }

protected:
    void ApplyCaption() override;
};

} // namespace forms

// A line of fixed text that cannot take the focus; by default it sizes itself to its caption.
#pragma once

#include "forms/Control.h"

namespace forms {

class TLabel : public TControl {
public:
    TLabel();
    std::string_view ClassName() const override { return "TLabel"; }

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    // Takes the caption's size in the inherited font when AutoSize is on.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void ApplyCaption() override;

private:
    bool FAutoSize = true;
};

} // namespace forms

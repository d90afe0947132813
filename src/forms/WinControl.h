// Controls that can hold other controls and take the keyboard focus, in a tab order.
#pragma once

#include "forms/Control.h"

#include <vector>

namespace forms {

class TWinControl : public TControl {
public:
    ~TWinControl() override;

    // Position among the parent's controls when Tab moves the focus; lower goes first.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int Value) { FTabOrder = Value; }
    // Whether Tab stops here; a control that cannot take the focus ignores it.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(Index); }

    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

protected:
    using TControl::TControl;

private:
    friend class TControl; // keeps FControls in step with SetParent
    std::vector<TControl*> FControls;
    int FTabOrder = 0;
    bool FTabStop = false;
};

} // namespace forms

#include "forms/WinControl.h"

#include "forms/NativeControl.h"

namespace forms {

TWinControl::~TWinControl() {
    // Controls owned elsewhere may outlive their parent; they must not point back at it.
    for (auto* Control : FControls)
        Control->FParent = nullptr;
}

void TWinControl::SetTabStop(bool Value) {
    FTabStop = Value;
    Native().SetTabStop(Value);
}

bool TWinControl::CanFocus() const {
    return Native().CanFocus();
}

bool TWinControl::Focused() const {
    return Native().Focused();
}

void TWinControl::SetFocus() {
    Native().SetFocus();
}

} // namespace forms

#include "forms/Button.h"

#include "forms/Application.h"
#include "forms/NativeFactory.h"

namespace forms {

TButton::TButton() : TWinControl(NativeFactory().CreateButton(*this)) {
    SetTabStop(true);
}

void TButton::Click() {
    if (FOnClick)
        FOnClick(this);
}

// Nothing may unwind into the toolkit's event loop: Qt and the Windows API both forbid it.
void TButton::NativeClick() {
    try {
        Click();
    } catch (...) {
        Application->HandleException(this);
    }
}

void TButton::ApplyCaption() {
    Native().SetText(Caption());
}

} // namespace forms

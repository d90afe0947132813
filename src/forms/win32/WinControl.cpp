#include "forms/WinControl.h"

#include "forms/win32/NativeControl.h"

namespace forms {

void TWinControl::SetTabStop(bool Value) {
    FTabStop = Value;
    HWND Handle = Native().Handle();
    const LONG_PTR Style = ::GetWindowLongPtrW(Handle, GWL_STYLE);
    ::SetWindowLongPtrW(Handle, GWL_STYLE, Value ? Style | WS_TABSTOP : Style & ~LONG_PTR(WS_TABSTOP));
}

// Hidden means hidden by its own style: a control of a form not shown yet can still be chosen.
bool TWinControl::CanFocus() const {
    HWND Handle = Native().Handle();
    return Native().Focusable && ::IsWindowEnabled(Handle) &&
           (::GetWindowLongPtrW(Handle, GWL_STYLE) & WS_VISIBLE);
}

bool TWinControl::Focused() const {
    return ::GetFocus() == Native().Handle();
}

void TWinControl::SetFocus() {
    ::SetFocus(Native().Handle());
}

} // namespace forms

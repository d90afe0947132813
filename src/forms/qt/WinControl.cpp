#include "forms/WinControl.h"

#include "forms/qt/NativeControl.h"

namespace forms {

void TWinControl::SetTabStop(bool Value) {
    FTabStop = Value;
    // A tab stop takes the focus from Tab and from the mouse; otherwise only from the mouse.
    // Controls made unable to take the focus stay so.
    QWidget* Widget = Native().Widget();
    if (Widget && Widget->focusPolicy() != Qt::NoFocus)
        Widget->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const {
    QWidget* Widget = Native().Widget();
    return Widget && Widget->focusPolicy() != Qt::NoFocus && Widget->isEnabled() &&
           !Widget->isHidden();
}

bool TWinControl::Focused() const {
    QWidget* Widget = Native().Widget();
    return Widget && Widget->hasFocus();
}

void TWinControl::SetFocus() {
    if (QWidget* Widget = Native().Widget())
        Widget->setFocus(Qt::OtherFocusReason);
}

} // namespace forms

#include "forms/Button.h"

#include "forms/Application.h"
#include "forms/win32/NativeControl.h"

namespace forms {

TButton::TButton() : TWinControl(std::make_unique<TNativeControl>(L"BUTTON", BS_PUSHBUTTON)) {
    HWND Window = Native().Handle();
    // The one place a click reaches our handlers: nothing may unwind into the system's code.
    Native().OnCommand = [this] {
        try {
            Click();
        } catch (...) {
            Application->HandleException(this);
        }
    };
    // Drawn as the default button while it has the focus, as Enter then clicks it. Outside a
    // dialog the system does not do this on its own.
    Native().OnMessage = [Window](UINT Message, WPARAM, LPARAM, LRESULT&) {
        if (Message == WM_SETFOCUS || Message == WM_KILLFOCUS)
            ::SendMessageW(Window, BM_SETSTYLE,
                           Message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        return false;
    };
    SetTabStop(true);
}

void TButton::ApplyCaption() {
    ::SetWindowTextW(Native().Handle(), ToWide(Caption()).c_str());
}

} // namespace forms

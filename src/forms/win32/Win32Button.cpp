#include "forms/win32/Win32Button.h"

namespace forms {

TWin32Button::TWin32Button(INativeButtonListener& Listener)
    : TWin32Control(L"BUTTON", BS_PUSHBUTTON) {
    HWND Window = Handle();
    OnCommand = [&Listener] { Listener.NativeClick(); };
    // Drawn as the default button while it has the focus, as Enter then clicks it. Outside a
    // dialog the system does not do this on its own.
    OnMessage = [Window](UINT Message, WPARAM, LPARAM, LRESULT&) {
        if (Message == WM_SETFOCUS || Message == WM_KILLFOCUS)
            ::SendMessageW(Window, BM_SETSTYLE,
                           Message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        return false;
    };
}

} // namespace forms

#include "forms/win32/Win32GroupBox.h"

namespace forms {

namespace {

// The system's group box is a kind of button and expects its parent to paint and to listen for
// it; here it is the parent itself, so it paints its own background and passes what its
// controls report on to them.
bool ContainerMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    if (RouteToSender(Message, WParam, LParam, Result))
        return true;
    switch (Message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        // What the controls leave to their parent is the form's to decide.
        Result = ::SendMessageW(::GetAncestor(Window, GA_ROOT), Message, WParam, LParam);
        return true;
    case WM_ERASEBKGND: {
        RECT Client;
        ::GetClientRect(Window, &Client);
        HWND Form = ::GetAncestor(Window, GA_ROOT);
        auto Brush = reinterpret_cast<HBRUSH>(
            ::SendMessageW(Form, WM_CTLCOLORSTATIC, WParam, reinterpret_cast<LPARAM>(Window)));
        ::FillRect(reinterpret_cast<HDC>(WParam), &Client, Brush);
        Result = 1;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

TWin32GroupBox::TWin32GroupBox()
    : TWin32Control(L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT) {
    Focusable = false;
    HWND Window = Handle();
    OnMessage = [Window](UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
        return ContainerMessage(Window, Message, WParam, LParam, Result);
    };
}

} // namespace forms

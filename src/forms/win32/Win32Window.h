// The window behind a control, and what the control does with the messages that its parent
// receives on its behalf (a button's click, the colours a box is painted in).
#pragma once

#include "forms/NativeControl.h"
#include "forms/Types.h"

#include <windows.h>

#include <functional>
#include <string>

namespace forms {

class TWin32Window {
public:
    // A child window of a system class, kept in a hidden window until the control gets a
    // parent: a child window cannot exist without one.
    TWin32Window(const wchar_t* ClassName, DWORD Style, DWORD ExStyle = 0);
    // A window made elsewhere, such as a form's own top-level window.
    explicit TWin32Window(HWND Handle);
    virtual ~TWin32Window();
    TWin32Window(const TWin32Window&) = delete;
    TWin32Window& operator=(const TWin32Window&) = delete;

    HWND Handle() const { return FHandle; }

    // Whether the control can ever take the keyboard focus (labels, frames and bars cannot).
    bool Focusable = true;
    // Whether coming in by Tab selects the whole text, as it does in dialogs.
    bool SelectAllOnTab = false;
    // A command from the control, such as a button's click.
    std::function<void()> OnCommand;
    // The brush to paint the control's background with, after setting the text colours into
    // the device context; empty leaves the parent's colours.
    std::function<HBRUSH(HDC)> OnColor;
    // Sees each of the window's messages first; true when it has handled one (Result set).
    std::function<bool(UINT Message, WPARAM, LPARAM, LRESULT& Result)> OnMessage;

private:
    HWND FHandle = nullptr;
};

// The window of one of our controls; nullptr for a window that is not ours.
TWin32Window* NativeOf(HWND Handle);
// The window behind a control of this backend.
HWND HandleOf(const INativeControl& Control);

// Hands WM_COMMAND and WM_CTLCOLOR... to the control that sent them. False when the sender is
// not one of ours or does not handle the message.
bool RouteToSender(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result);

// The system colour for one of the layer's colours, and its brush (owned by the system).
COLORREF SystemColor(TColor Color);
HBRUSH SystemBrush(TColor Color);

// Our texts are UTF-8; the wide calls take them whatever the system's code page.
std::wstring ToWide(const std::string& Text);
std::string FromWide(const std::wstring& Text);

} // namespace forms

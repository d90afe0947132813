// What every kind of control does the same way on the Windows API: its window's place, text,
// tab stop and focus.
#pragma once

#include "forms/win32/Win32Window.h"

namespace forms {

// Hands a control that moved into a form the form's font; a control outside any form keeps
// the system's.
void TakeFormFont(HWND Control);

template <class Interface> class TWin32Control : public Interface, public TWin32Window {
public:
    using TWin32Window::TWin32Window;

    void SetParent(INativeControl* Parent) override {
        if (Parent)
            ::SetParent(Handle(), HandleOf(*Parent));
        TakeFormFont(Handle());
    }
    // Controls sit at fixed places in their parent's client area, as stored.
    void SetBounds(int Left, int Top, int Width, int Height) override {
        ::SetWindowPos(Handle(), nullptr, Left, Top, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void SetText(const std::string& Text) override {
        ::SetWindowTextW(Handle(), ToWide(Text).c_str());
    }
    void SetName(const std::string&) override {}
    // The system names a control after the label before it by itself.
    void SetAccessibleName(const std::string&) override {}

    void SetTabStop(bool Value) override {
        const LONG_PTR Style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
        ::SetWindowLongPtrW(Handle(), GWL_STYLE,
                            Value ? Style | WS_TABSTOP : Style & ~LONG_PTR(WS_TABSTOP));
    }
    // Hidden means hidden by its own style: a control of a form not shown yet can still be
    // chosen.
    bool CanFocus() const override {
        return Focusable && ::IsWindowEnabled(Handle()) &&
               (::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VISIBLE);
    }
    bool Focused() const override { return ::GetFocus() == Handle(); }
    void SetFocus() override { ::SetFocus(Handle()); }
};

} // namespace forms

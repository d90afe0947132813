#include "forms/Edit.h"

#include "forms/win32/NativeControl.h"

namespace forms {

TEdit::TEdit() : TWinControl(std::make_unique<TNativeControl>(L"EDIT", ES_LEFT | ES_AUTOHSCROLL)) {
    HWND Window = Native().Handle();
    // A single-line box holds 30,000 characters unless told otherwise; a path may be longer.
    ::SendMessageW(Window, EM_SETLIMITTEXT, 0, 0);
    Native().SelectAllOnTab = true;
    // Read-only boxes are painted grey by default; this one keeps its own colour.
    Native().OnColor = [this](HDC Dc) {
        ::SetTextColor(Dc, SystemColor(clWindowText));
        ::SetBkColor(Dc, SystemColor(FColor));
        return SystemBrush(FColor);
    };
    SetTabStop(true);
    SetBorderStyle(FBorderStyle);
}

std::string TEdit::Text() const {
    HWND Window = Native().Handle();
    std::wstring Text(static_cast<std::size_t>(::GetWindowTextLengthW(Window)) + 1, L'\0');
    Text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(Window, Text.data(), static_cast<int>(Text.size()))));
    return FromWide(Text);
}

// A new text shows from its start, caret there too.
void TEdit::SetText(const std::string& Value) {
    ::SetWindowTextW(Native().Handle(), ToWide(Value).c_str());
}

bool TEdit::ReadOnly() const {
    return (::GetWindowLongPtrW(Native().Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

// Read-only keeps selecting and copying; typing, cutting, pasting and deleting are refused.
void TEdit::SetReadOnly(bool Value) {
    ::SendMessageW(Native().Handle(), EM_SETREADONLY, Value, 0);
}

void TEdit::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    HWND Window = Native().Handle();
    const LONG_PTR ExStyle = ::GetWindowLongPtrW(Window, GWL_EXSTYLE);
    ::SetWindowLongPtrW(Window, GWL_EXSTYLE,
                        Value == bsNone ? ExStyle & ~LONG_PTR(WS_EX_CLIENTEDGE)
                                        : ExStyle | WS_EX_CLIENTEDGE);
    ::SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TEdit::SetColor(TColor Value) {
    FColor = Value;
    ::InvalidateRect(Native().Handle(), nullptr, TRUE);
}

} // namespace forms

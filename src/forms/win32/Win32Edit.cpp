/*
 * Wraps the system's EDIT control: text and read-only state live in the window and are read back
 * from it, while the background colour is kept here for OnColor to use at each paint.
 */
#include "forms/win32/Win32Edit.h"

namespace forms {

TWin32Edit::TWin32Edit() : TWin32Control(L"EDIT", ES_LEFT | ES_AUTOHSCROLL) {
    // A single-line box holds 30,000 characters unless told otherwise; a path may be longer.
    ::SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    // HandleFormKey reads this after Tab moves the focus here, and then selects the whole text.
    SelectAllOnTab = true;
    // Read-only boxes are painted grey by default; this one keeps its own colour.
    OnColor = [this](HDC Dc) {
        ::SetTextColor(Dc, SystemColor(clWindowText));
        ::SetBkColor(Dc, SystemColor(FColor));
        return SystemBrush(FColor);
    };
}

std::string TWin32Edit::Text() const {
    // One more for the terminating null, which the returned count leaves out: "abc" needs 4, and
    // the resize cuts back to 3.
    std::wstring Text(static_cast<std::size_t>(::GetWindowTextLengthW(Handle())) + 1, L'\0');
    Text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(Handle(), Text.data(), static_cast<int>(Text.size()))));
    return FromWide(Text);
}

bool TWin32Edit::ReadOnly() const {
    return (::GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

void TWin32Edit::SetReadOnly(bool Value) {
    ::SendMessageW(Handle(), EM_SETREADONLY, Value, 0);
}

void TWin32Edit::SetBorderStyle(TBorderStyle Value) {
    // The border belongs to the window's frame, which the system recalculates only on
    // SWP_FRAMECHANGED.
    const LONG_PTR ExStyle = ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE,
                        Value == bsNone ? ExStyle & ~LONG_PTR(WS_EX_CLIENTEDGE)
                                        : ExStyle | WS_EX_CLIENTEDGE);
    ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TWin32Edit::SetColor(TColor Value) {
    FColor = Value;
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

} // namespace forms

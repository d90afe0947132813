/*
 * Wraps a STATIC child window that cannot take the focus and measures a text in the font that
 * window currently holds.
 */
#include "forms/win32/Win32Label.h"

namespace forms {

TWin32Label::TWin32Label() : TWin32Control(L"STATIC", SS_LEFT | SS_NOPREFIX) {
    Focusable = false;
}

TSize TWin32Label::MeasureText(const std::string& Text) const {
    HWND Window = Handle();
    HDC Dc = ::GetDC(Window);
    HGDIOBJ Old =
        ::SelectObject(Dc, reinterpret_cast<HFONT>(::SendMessageW(Window, WM_GETFONT, 0, 0)));
    const std::wstring Wide = ToWide(Text);
    SIZE Extent{};
    ::GetTextExtentPoint32W(Dc, Wide.c_str(), static_cast<int>(Wide.size()), &Extent);
    TEXTMETRICW Metrics{};
    ::GetTextMetricsW(Dc, &Metrics);
    ::SelectObject(Dc, Old);
    ::ReleaseDC(Window, Dc);
    // The height is the font's, so an empty text measures 0 wide but still one line high.
    return {Extent.cx, Metrics.tmHeight};
}

} // namespace forms

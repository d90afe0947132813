/*
 * Puts a caption in a system STATIC window and, with auto-size on, fits the control to the text; a
 * caption change runs through SetBounds again for that reason.
 */
#include "forms/Label.h"

#include "forms/win32/NativeControl.h"

namespace forms {

TLabel::TLabel() : TControl(std::make_unique<TNativeControl>(L"STATIC", SS_LEFT | SS_NOPREFIX)) {
    Native().Focusable = false;
}

// The caption's size is its extent and the font's text height, as the layout measured it.
void TLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (FAutoSize) {
        HWND Window = Native().Handle();
        HDC Dc = ::GetDC(Window);
        // A fresh device context holds the system's default font, so the label's own must be
        // selected before measuring.
        HGDIOBJ Old = ::SelectObject(
            Dc, reinterpret_cast<HFONT>(::SendMessageW(Window, WM_GETFONT, 0, 0)));
        const std::wstring Text = ToWide(Caption());
        SIZE Extent{};
        ::GetTextExtentPoint32W(Dc, Text.c_str(), static_cast<int>(Text.size()), &Extent);
        TEXTMETRICW Metrics{};
        ::GetTextMetricsW(Dc, &Metrics);
        ::SelectObject(Dc, Old);
        ::ReleaseDC(Window, Dc);
        // An empty caption gets width 0 but keeps one text line's height.
        AWidth = Extent.cx;
        AHeight = Metrics.tmHeight;
    }
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TLabel::ApplyCaption() {
    ::SetWindowTextW(Native().Handle(), ToWide(Caption()).c_str());
    SetBounds(Left(), Top(), Width(), Height());
}

} // namespace forms

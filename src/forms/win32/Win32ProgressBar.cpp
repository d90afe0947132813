#include "forms/win32/Win32ProgressBar.h"

#include <algorithm>

#include <commctrl.h>

namespace forms {

TWin32ProgressBar::TWin32ProgressBar() : TWin32Control(PROGRESS_CLASSW, 0) {
    Focusable = false;
}

void TWin32ProgressBar::SetBounds(int Left, int Top, int Width, int Height) {
    TWin32Control::SetBounds(Left, Top, Width, Height);
    FWidth = Width;
    ::SendMessageW(Handle(), PBM_SETRANGE32, 0, std::max(Width, 1));
}

void TWin32ProgressBar::SetSmooth(bool Value) {
    HWND Window = Handle();
    const LONG_PTR Style = ::GetWindowLongPtrW(Window, GWL_STYLE);
    ::SetWindowLongPtrW(Window, GWL_STYLE,
                        Value ? Style | PBS_SMOOTH : Style & ~LONG_PTR(PBS_SMOOTH));
    ::InvalidateRect(Window, nullptr, TRUE);
}

// With visual styles the bar glides to a higher position over the next moments, driven by
// the message loop, which does not run during an unpack; a step back is drawn at once, so the
// bar goes one pixel past and back, with drawing held off meanwhile so that it is painted
// once. A full bar has no pixel past and glides the last step after the run.
void TWin32ProgressBar::PaintFill(int Fill) {
    HWND Window = Handle();
    ::SendMessageW(Window, WM_SETREDRAW, FALSE, 0);
    if (Fill < FWidth)
        ::SendMessageW(Window, PBM_SETPOS, static_cast<WPARAM>(Fill + 1), 0);
    ::SendMessageW(Window, PBM_SETPOS, static_cast<WPARAM>(Fill), 0);
    ::SendMessageW(Window, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

} // namespace forms

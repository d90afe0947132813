#include "forms/ProgressBar.h"

#include "forms/win32/NativeControl.h"

#include <algorithm>

#include <commctrl.h>

namespace forms {

// The system's bar is told the filled width in pixels rather than the range: an empty range is
// then simply an empty bar, and it changes exactly when the layer repaints.
TProgressBar::TProgressBar() : TWinControl(std::make_unique<TNativeControl>(PROGRESS_CLASSW, 0)) {
    Native().Focusable = false;
}

void TProgressBar::SetSmooth(bool Value) {
    FSmooth = Value;
    HWND Window = Native().Handle();
    const LONG_PTR Style = ::GetWindowLongPtrW(Window, GWL_STYLE);
    ::SetWindowLongPtrW(Window, GWL_STYLE, Value ? Style | PBS_SMOOTH : Style & ~LONG_PTR(PBS_SMOOTH));
    ::InvalidateRect(Window, nullptr, TRUE);
}

void TProgressBar::ApplyBounds() {
    TWinControl::ApplyBounds();
    ::SendMessageW(Native().Handle(), PBM_SETRANGE32, 0, std::max(Width(), 1));
    FDrawnFill = -1;
    Changed();
}

// With visual styles the bar glides to a higher position over the next moments, driven by
// the message loop, which does not run during an unpack; a step back is drawn at once, so the
// bar goes one pixel past and back, with drawing held off meanwhile so that it is painted
// once. A full bar has no pixel past and glides the last step after the run.
void TProgressBar::RepaintNow() {
    HWND Window = Native().Handle();
    ::SendMessageW(Window, WM_SETREDRAW, FALSE, 0);
    if (FDrawnFill < Width())
        ::SendMessageW(Window, PBM_SETPOS, static_cast<WPARAM>(FDrawnFill + 1), 0);
    ::SendMessageW(Window, PBM_SETPOS, static_cast<WPARAM>(FDrawnFill), 0);
    ::SendMessageW(Window, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The system's bar reports its own value changes to assistive technology.
void TProgressBar::PositionChanged() {}

} // namespace forms

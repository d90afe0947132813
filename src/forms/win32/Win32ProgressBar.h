// A progress bar as the system's progress control, told the filled width in pixels rather
// than the range: an empty range is then simply an empty bar, and it changes exactly when the
// layer repaints.
#pragma once

#include "forms/NativeProgressBar.h"
#include "forms/win32/Win32Control.h"

namespace forms {

class TWin32ProgressBar : public TWin32Control<INativeProgressBar> {
public:
    TWin32ProgressBar();
    void SetBounds(int Left, int Top, int Width, int Height) override;
    void SetSmooth(bool Value) override;
    // The system's bar reports its own value changes to assistive technology.
    void SetValues(int, int, int) override {}
    void PositionChanged(int) override {}
    void PaintFill(int Fill) override;

private:
    int FWidth = 0;
};

} // namespace forms

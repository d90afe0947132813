// The native side of a progress bar. The bar decides what is drawn (the filled width) and when;
// the widget draws it and tells assistive technology the range and value.
#pragma once

#include "forms/NativeControl.h"

namespace forms {

class INativeProgressBar : public INativeControl {
public:
    virtual void SetSmooth(bool Value) = 0;
    // The range and position as assistive technology reads them; called on every change.
    virtual void SetValues(int Min, int Max, int Position) = 0;
    // Draws the bar at once with Fill pixels of its width filled: no event loop runs while the
    // unpacker works.
    virtual void PaintFill(int Fill) = 0;
    // Tells assistive clients that the position moved.
    virtual void PositionChanged(int Position) = 0;
};

} // namespace forms

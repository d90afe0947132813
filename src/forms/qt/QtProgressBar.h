// A progress bar as a TProgressBarWidget, which paints it with the style's own bar.
#pragma once

#include "forms/NativeProgressBar.h"
#include "forms/qt/QtControl.h"

namespace forms {

class TQtProgressBar : public TQtControl<INativeProgressBar> {
public:
    TQtProgressBar();
    void SetSmooth(bool Value) override;
    void SetValues(int Min, int Max, int Position) override;
    void PaintFill(int Fill) override;
    void PositionChanged(int Position) override;
};

} // namespace forms

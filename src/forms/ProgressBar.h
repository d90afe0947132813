// A horizontal bar that shows Position within Min..Max.
#pragma once

#include "forms/WinControl.h"

namespace forms {

class INativeProgressBar;

class TProgressBar : public TWinControl {
public:
    TProgressBar();
    std::string_view ClassName() const override { return "TProgressBar"; }

    // Position always lies within the range: a new range pulls it in, a new position is
    // clamped. A range whose ends meet (or are reversed) shows an empty bar.
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value);

    // A continuous bar rather than blocks.
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);

    // How many pixels of the bar's width are filled.
    int FilledWidth() const;

protected:
    void ApplyBounds() override;

private:
    INativeProgressBar& Bar() const;

    // Sets one end of the range or the position (Field), then Changed, then PositionChanged if
    // the position moved.
    void Update(int& Field, int Value);
    void Changed();

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    bool FSmooth = false;
    int FDrawnFill = 0;
};

} // namespace forms

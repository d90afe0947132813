// A horizontal bar that shows Position within Min..Max; the unpacker drives it.
#pragma once

#include "forms/WinControl.h"
#include "unpack/ProgressDisplay.h"

namespace forms {

class INativeProgressBar;

class TProgressBar : public TWinControl, public IProgressDisplay {
public:
    TProgressBar();
    std::string_view ClassName() const override { return "TProgressBar"; }

    // Position always lies within the range: a new range pulls it in, a new position is
    // clamped. A range whose ends meet (or are reversed) shows an empty bar.
    int Min() const override { return FMin; }
    void SetMin(int Value) override;
    int Max() const override { return FMax; }
    void SetMax(int Value) override;
    int Position() const override { return FPosition; }
    void SetPosition(int Value) override;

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

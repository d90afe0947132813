// A horizontal bar that shows Position within Min..Max; the unpacker drives it.
#pragma once

#include "forms/WinControl.h"
#include "unpack/ProgressDisplay.h"

namespace forms {

class TProgressBar : public TWinControl, public unpack::IProgressDisplay {
public:
    TProgressBar();
    std::string_view ClassName() const override { return "TProgressBar"; }

    // Position always lies within the range: a new range pulls it in, a new position is
    // clamped. A range whose ends meet (or are reversed) shows an empty bar.
    int Min() const { return FMin; }
    void SetMin(int Value) override;
    int Max() const { return FMax; }
    void SetMax(int Value) override;
    int Position() const { return FPosition; }
    void SetPosition(int Value) override;

    // A continuous bar rather than blocks.
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);

    // How many pixels of the bar's width are filled.
    int FilledWidth() const;

protected:
    void ApplyBounds() override;

private:
    // Sets one end of the range or the position (Field), then Changed, then PositionChanged if
    // the position moved.
    void Update(int& Field, int Value);
    void Changed();
    // Tells the toolkit's accessibility layer that the value moved.
    void PositionChanged();
    // Draws the bar at once: the event loop does not run while the unpacker works.
    void RepaintNow();

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    bool FSmooth = false;
    int FDrawnFill = 0;
};

} // namespace forms

// Shows the engine's progress on a form's bar: the engine sets a range and a position, the bar
// draws them. Kept beside the window so that neither the layer nor the engine knows the other.
#pragma once

#include "forms/ProgressBar.h"
#include "unpack/ProgressDisplay.h"

class TProgressBarDisplay : public unpack::IProgressDisplay {
public:
    explicit TProgressBarDisplay(forms::TProgressBar& Bar) : FBar(Bar) {}

    void SetMin(int Value) override { FBar.SetMin(Value); }
    void SetMax(int Value) override { FBar.SetMax(Value); }
    void SetPosition(int Value) override { FBar.SetPosition(Value); }

private:
    forms::TProgressBar& FBar;
};

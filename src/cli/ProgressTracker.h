// Remembers the range and position the engine sets and shows nothing: --quiet and pipes use it
// as it is, the terminal's bar draws on top of it, and a run cut short reads where it stopped.
#pragma once

#include "rtl/ProgressDisplay.h"

namespace cli {

class TProgressTracker : public rtl::IProgressDisplay {
public:
    int Min() const { return FMin; }
    void SetMin(int Value) override { FMin = Value; }
    int Max() const { return FMax; }
    void SetMax(int Value) override { FMax = Value; }
    int Position() const { return FPosition; }
    void SetPosition(int Value) override { FPosition = Value; }

private:
    int FMin = 0;
    int FMax = 0;
    int FPosition = 0;
};

} // namespace cli

// A progress display that shows nothing: for scripts, pipes and --quiet.
#pragma once

#include "unpack/ProgressDisplay.h"

class TSilentProgress : public IProgressDisplay {
public:
    int Min() const override { return FMin; }
    void SetMin(int Value) override { FMin = Value; }
    int Max() const override { return FMax; }
    void SetMax(int Value) override { FMax = Value; }
    int Position() const override { return FPosition; }
    void SetPosition(int Value) override { FPosition = Value; }

private:
    int FMin = 0;
    int FMax = 0;
    int FPosition = 0;
};

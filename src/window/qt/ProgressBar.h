// ProgressBar1: Qt's progress bar showing the engine's numbers by the shared rule (TBarRange),
// which lets the window system in as it moves, so that a run never leaves the window undrawn or
// looking hung.
#pragma once

#include "rtl/ProgressDisplay.h"
#include "window/WindowRules.h"

#include <QElapsedTimer>
#include <QProgressBar>

class TProgressBar : public QProgressBar, public rtl::IProgressDisplay {
public:
    TProgressBar(QWidget* Parent, int Min, int Max, int Position);

    // The numbers as set, even where Qt is shown another range (see ShowRange).
    int Min() const { return FRange.Min(); }
    int Max() const { return FRange.Max(); }
    int Position() const { return FRange.Position(); }
    int FilledWidth() const { return FRange.FilledWidth(width()); }

    void SetMin(int Value) override { Answer(ShowRange(FRange.SetMin(Value, width()))); }
    void SetMax(int Value) override { Answer(ShowRange(FRange.SetMax(Value, width()))); }
    void SetPosition(int Value) override;

private:
    bool ShowRange(bool FillChanged);
    void Answer(bool FillChanged);

    window::TBarRange FRange;
    QElapsedTimer FSinceAnswered;
};

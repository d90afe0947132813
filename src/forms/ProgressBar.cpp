#include "forms/ProgressBar.h"

#include "forms/NativeFactory.h"
#include "forms/NativeProgressBar.h"

#include <algorithm>
#include <cstdint>

namespace forms {

TProgressBar::TProgressBar() : TWinControl(NativeFactory().CreateProgressBar()) {
    Bar().SetValues(FMin, FMax, FPosition);
}

INativeProgressBar& TProgressBar::Bar() const {
    return static_cast<INativeProgressBar&>(Native());
}

void TProgressBar::SetMin(int Value) {
    Update(FMin, Value);
}

void TProgressBar::SetMax(int Value) {
    Update(FMax, Value);
}

void TProgressBar::SetPosition(int Value) {
    Update(FPosition, Value);
}

void TProgressBar::SetSmooth(bool Value) {
    FSmooth = Value;
    Bar().SetSmooth(Value);
}

void TProgressBar::Update(int& Field, int Value) {
    const int Old = FPosition;
    Field = Value;
    Changed();
    if (FPosition != Old)
        Bar().PositionChanged(FPosition);
}

int TProgressBar::FilledWidth() const {
    if (FMax <= FMin)
        return 0;
    const auto Done = static_cast<std::int64_t>(FPosition) - FMin;
    return static_cast<int>(Done * Width() / (static_cast<std::int64_t>(FMax) - FMin));
}

// Keeps the position inside the range and repaints only when the fill would look different:
// a run of many small entries must not cost a repaint each.
void TProgressBar::Changed() {
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
    Bar().SetValues(FMin, FMax, FPosition);
    const int Fill = FilledWidth();
    if (Fill != FDrawnFill) {
        FDrawnFill = Fill;
        Bar().PaintFill(Fill);
    }
}

// A new width is drawn whole, at the fill it gives.
void TProgressBar::ApplyBounds() {
    TWinControl::ApplyBounds();
    FDrawnFill = FilledWidth();
    Bar().PaintFill(FDrawnFill);
}

} // namespace forms

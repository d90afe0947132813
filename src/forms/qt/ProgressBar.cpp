#include "forms/ProgressBar.h"

#include "forms/qt/NativeControl.h"
#include "forms/qt/ProgressBarWidget.h"

#include <algorithm>
#include <cstdint>

namespace forms {

TProgressBar::TProgressBar()
    : TWinControl(std::make_unique<TNativeControl>(new TProgressBarWidget(*this))) {
    Native().Widget()->setFocusPolicy(Qt::NoFocus);
}

void TProgressBar::SetMin(int Value) {
    FMin = Value;
    Changed();
}

void TProgressBar::SetMax(int Value) {
    FMax = Value;
    Changed();
}

void TProgressBar::SetPosition(int Value) {
    FPosition = Value;
    Changed();
}

void TProgressBar::SetSmooth(bool Value) {
    // Qt's styles draw a continuous bar in any case; the setting is kept for the layout.
    FSmooth = Value;
}

int TProgressBar::FilledWidth() const {
    if (FMax <= FMin)
        return 0;
    const auto Done = static_cast<std::int64_t>(FPosition) - FMin;
    return static_cast<int>(Done * Width() / (static_cast<std::int64_t>(FMax) - FMin));
}

void TProgressBar::ApplyBounds() {
    TWinControl::ApplyBounds();
    FDrawnFill = FilledWidth(); // a resized widget is repainted whole anyway
}

// Keeps the position inside the range and repaints only when the fill would look different:
// a run of many small entries must not cost a repaint each. The repaint happens now rather than
// from the event loop, which does not run while the unpacker works on the window's thread.
void TProgressBar::Changed() {
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
    const int Fill = FilledWidth();
    if (Fill != FDrawnFill) {
        FDrawnFill = Fill;
        Native().Widget()->repaint();
    }
}

} // namespace forms

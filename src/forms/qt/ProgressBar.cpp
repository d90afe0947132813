#include "forms/ProgressBar.h"

#include "forms/qt/NativeControl.h"
#include "forms/qt/ProgressBarAccessible.h"
#include "forms/qt/ProgressBarWidget.h"

namespace forms {

TProgressBar::TProgressBar()
    : TWinControl(std::make_unique<TNativeControl>(new TProgressBarWidget(*this))) {
    Native().Widget()->setFocusPolicy(Qt::NoFocus);
}

void TProgressBar::SetSmooth(bool Value) {
    // Qt's styles draw a continuous bar in any case; the setting is kept for the layout.
    FSmooth = Value;
}

void TProgressBar::ApplyBounds() {
    TWinControl::ApplyBounds();
    FDrawnFill = FilledWidth(); // a resized widget is repainted whole anyway
}

// repaint() paints now, where update() would wait for the event loop.
void TProgressBar::RepaintNow() {
    Native().Widget()->repaint();
}

void TProgressBar::PositionChanged() {
    TProgressBarAccessible::ValueChanged(Native().As<TProgressBarWidget>(), FPosition);
}

} // namespace forms

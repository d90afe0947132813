#include "forms/qt/QtProgressBar.h"

#include "forms/qt/ProgressBarAccessible.h"
#include "forms/qt/ProgressBarWidget.h"

namespace forms {

TQtProgressBar::TQtProgressBar() : TQtControl(new TProgressBarWidget) {
    Widget()->setFocusPolicy(Qt::NoFocus);
}

// Qt's styles draw a continuous bar in any case; the setting is kept for the layout.
void TQtProgressBar::SetSmooth(bool) {}

void TQtProgressBar::SetValues(int Min, int Max, int Position) {
    As<TProgressBarWidget>()->SetValues(Min, Max, Position);
}

// repaint() paints now, where update() would wait for the event loop.
void TQtProgressBar::PaintFill(int Fill) {
    auto* Bar = As<TProgressBarWidget>();
    Bar->SetFill(Fill);
    Bar->repaint();
}

void TQtProgressBar::PositionChanged(int Position) {
    TProgressBarAccessible::ValueChanged(As<TProgressBarWidget>(), Position);
}

} // namespace forms

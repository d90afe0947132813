#include "forms/qt/ProgressBarWidget.h"

#include "forms/qt/ProgressBarAccessible.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

namespace forms {

TProgressBarWidget::TProgressBarWidget() {
    TProgressBarAccessible::Install();
}

void TProgressBarWidget::SetValues(int Min, int Max, int Position) {
    FMin = Min;
    FMax = Max;
    FPosition = Position;
}

void TProgressBarWidget::paintEvent(QPaintEvent*) {
    QStyleOptionProgressBar Option;
    Option.initFrom(this);
    Option.state |= QStyle::State_Horizontal;
    Option.textVisible = false;
    // The picture follows the filled width alone, so a repaint when that changes never misses a
    // change the style would draw. An empty range is thereby an empty bar, not the style's busy
    // animation.
    Option.minimum = 0;
    Option.maximum = std::max(width(), 1);
    Option.progress = FFill;
    QStylePainter Painter(this);
    Painter.drawControl(QStyle::CE_ProgressBar, Option);
}

} // namespace forms

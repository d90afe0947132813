#include "forms/qt/ProgressBarWidget.h"

#include "forms/ProgressBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

namespace forms {

TProgressBarWidget::TProgressBarWidget(const TProgressBar& Bar) : FBar(Bar) {}

void TProgressBarWidget::paintEvent(QPaintEvent*) {
    QStyleOptionProgressBar Option;
    Option.initFrom(this);
    Option.state |= QStyle::State_Horizontal;
    Option.textVisible = false;
    // An empty range is drawn as an empty bar, not as the style's busy animation.
    if (FBar.Max() <= FBar.Min()) {
        Option.minimum = 0;
        Option.maximum = 1;
        Option.progress = 0;
    } else {
        Option.minimum = FBar.Min();
        Option.maximum = FBar.Max();
        Option.progress = FBar.Position();
    }
    QStylePainter Painter(this);
    Painter.drawControl(QStyle::CE_ProgressBar, Option);
}

} // namespace forms

#include "window/qt/ProgressBar.h"

#include <QAccessible>
#include <QCoreApplication>

TProgressBar::TProgressBar(QWidget* Parent, int Min, int Max, int Position)
    : QProgressBar(Parent), FRange(Min, Max, Position) {
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    ShowRange(false);
    FSinceAnswered.start();
}

// Qt's setters cost a few microseconds a call (a change signal, an accessibility event, a
// style query), and a run of 65,535 entries moves the fill only a few hundred times: Qt gets a
// new position when the picture changes, and at every step while a screen reader listens.
void TProgressBar::SetPosition(int Value) {
    const bool FillChanged = FRange.SetPosition(Value, width());
    if (FillChanged || QAccessible::isActive())
        ShowRange(FillChanged);
    Answer(FillChanged);
}

// The run holds the loop, but what is not input goes on: paints (of what a dialog or another
// window uncovered too), the desktop's ping, which would otherwise offer to kill a long run, and
// a close request, which the window keeps for after the run. Keys and clicks wait for the run's
// end. Each time the fill changes and at least every 200 ms.
void TProgressBar::Answer(bool FillChanged) {
    if (!FillChanged && !FSinceAnswered.hasExpired(200))
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FSinceAnswered.start();
}

// Qt would animate an empty or reversed range as "busy": it is shown 0..1 at 0, an empty bar.
// Qt's own setters repaint or schedule a paint whenever they like; with updates held back
// while they run, the bar paints once, at once, exactly when the fill drawn changes.
bool TProgressBar::ShowRange(bool FillChanged) {
    const bool Held = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    const bool Shown = FRange.HasRange();
    setRange(Shown ? FRange.Min() : 0, Shown ? FRange.Max() : 1);
    setValue(Shown ? FRange.Position() : 0);
    setAttribute(Qt::WA_UpdatesDisabled, Held);
    if (FillChanged)
        repaint();
    return FillChanged;
}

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

// Qt's setters cost microseconds a call, and a run of 65,535 entries moves the fill a few
// hundred times: Qt gets a position when the picture changes, or while a screen reader listens.
void TProgressBar::SetPosition(int Value) {
    const bool FillChanged = FRange.SetPosition(Value, width());
    if (FillChanged || QAccessible::isActive())
        ShowRange(FillChanged);
    Answer(FillChanged);
}

// At each change of the fill and every 200 ms what is not input goes on: paints, the desktop's
// ping (which would offer to kill a long run), a close request (kept for after the run).
void TProgressBar::Answer(bool FillChanged) {
    if (!FillChanged && !FSinceAnswered.hasExpired(200))
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FSinceAnswered.start();
}

// Qt would animate an empty or reversed range as "busy": it is shown 0..1 at 0, an empty bar.
// With updates held back while Qt's setters run, the bar paints once, exactly when the fill does.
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

// What the window's modal windows (the file dialog, the error box) share.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Makes the window that was active when a modal window opened (or, while an activation is
// still on its way, the modal window's owner) active again once it has closed, so that the
// keyboard goes back to it. Without a window manager (and under some) no window would be
// active, and the button would not answer Enter until clicked.
class TActivationKeeper {
public:
    explicit TActivationKeeper(QWidget* Owner)
        : FWindow(QApplication::activeWindow() ? QApplication::activeWindow() : Owner) {}
    ~TActivationKeeper() {
        if (FWindow && FWindow->isVisible())
            FWindow->activateWindow();
    }
    Q_DISABLE_COPY(TActivationKeeper)

private:
    QPointer<QWidget> FWindow;
};

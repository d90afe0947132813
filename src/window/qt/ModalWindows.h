// What the window's modal windows (the file dialog, the error box) share.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Makes the window active when a modal window opened (or its owner, an activation still on its
// way) active again once it has closed: without a window manager (and under some) none would
// be, and the button would not answer Enter until clicked.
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

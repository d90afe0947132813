// Closes a top-level window of the program that another X client destroyed (XDestroyWindow), as
// its close box would. Qt does not notice that on its own: the widget would stay "visible" with
// no window, and the program would never end.
#pragma once

#include <QAbstractNativeEventFilter>

class TDestroyedWindowFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;
};

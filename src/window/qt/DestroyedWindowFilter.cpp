#include "window/qt/DestroyedWindowFilter.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

bool TDestroyedWindowFilter::nativeEventFilter(const QByteArray& EventType, void* Message,
                                               qintptr*) {
    if (EventType != "xcb_generic_event_t" ||
        (static_cast<const xcb_generic_event_t*>(Message)->response_type & 0x7f) !=
            XCB_DESTROY_NOTIFY)
        return false;
    const auto Gone = static_cast<const xcb_destroy_notify_event_t*>(Message)->window;
    // A window Qt destroyed itself is held by no widget by then: a match was destroyed from
    // outside. The close runs from the loop, not inside Qt's event reader.
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->internalWinId() == Gone)
            QTimer::singleShot(0, Window, &QWidget::close);
    return false;
}

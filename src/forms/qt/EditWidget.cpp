#include "forms/qt/EditWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace forms {

TEditWidget::TEditWidget() {
    // Qt drops the selection when the focus moves inside the window, but keeps drawing it while
    // another window is active; painting it in the box's own colours hides it there too.
    QPalette Palette = palette();
    Palette.setColor(QPalette::Inactive, QPalette::Highlight, Palette.color(QPalette::Base));
    Palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Palette.color(QPalette::Text));
    setPalette(Palette);
}

void TEditWidget::focusInEvent(QFocusEvent* Event) {
    QLineEdit::focusInEvent(Event);
    switch (Event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
    }
    FCaretShown = true;
    if (const int Flash = QApplication::cursorFlashTime(); Flash > 0)
        FBlink.start(Flash / 2, this);
}

void TEditWidget::focusOutEvent(QFocusEvent* Event) {
    FBlink.stop();
    FCaretShown = false;
    QLineEdit::focusOutEvent(Event);
}

void TEditWidget::paintEvent(QPaintEvent* Event) {
    QLineEdit::paintEvent(Event);
    if (!isReadOnly() || !hasFocus() || !FCaretShown)
        return;
    // cursorRect() pads the caret on both sides; the caret itself is its middle column.
    const QRect Around = cursorRect();
    QPainter Painter(this);
    Painter.fillRect(QRect(Around.center().x(), Around.top(), 1, Around.height()),
                     palette().color(QPalette::Text));
}

void TEditWidget::timerEvent(QTimerEvent* Event) {
    if (Event->timerId() != FBlink.timerId())
        return QLineEdit::timerEvent(Event);
    FCaretShown = !FCaretShown;
    update();
}

} // namespace forms

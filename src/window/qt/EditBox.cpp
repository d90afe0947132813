#include "window/qt/EditBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

// A frameless line edit leaves its edges unpainted: the widget's background is filled too. Qt
// keeps drawing the selection while another window is active; the box's own colours hide it.
void TEditBox::SetColor(const QColor& Color) {
    QPalette Palette = palette();
    Palette.setColor(QPalette::Base, Color);
    Palette.setColor(QPalette::Window, Color);
    Palette.setColor(QPalette::Inactive, QPalette::Highlight, Color);
    Palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Palette.color(QPalette::Text));
    setPalette(Palette);
    setAutoFillBackground(true);
}

void TEditBox::focusInEvent(QFocusEvent* Event) {
    QLineEdit::focusInEvent(Event);
    if (const auto Why = Event->reason(); Why != Qt::MouseFocusReason &&
                                          Why != Qt::ActiveWindowFocusReason &&
                                          Why != Qt::PopupFocusReason)
        selectAll();
    FCaretShown = true;
    if (const int Flash = QApplication::cursorFlashTime(); Flash > 0)
        FBlink.start(Flash / 2, this);
}

void TEditBox::focusOutEvent(QFocusEvent* Event) {
    FBlink.stop();
    FCaretShown = false;
    QLineEdit::focusOutEvent(Event);
}

void TEditBox::paintEvent(QPaintEvent* Event) {
    QLineEdit::paintEvent(Event);
    if (!hasFocus() || !FCaretShown)
        return;
    // cursorRect() pads the caret on both sides; the caret itself is its middle column.
    const QRect Around = cursorRect();
    QPainter(this).fillRect(QRect(Around.center().x(), Around.top(), 1, Around.height()),
                            palette().color(QPalette::Text));
}

void TEditBox::timerEvent(QTimerEvent* Event) {
    if (Event->timerId() != FBlink.timerId())
        return QLineEdit::timerEvent(Event);
    FCaretShown = !FCaretShown;
    update();
}

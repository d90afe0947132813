#include "forms/qt/EditWidget.h"

#include <QFocusEvent>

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
}

} // namespace forms

/*
 * Asks the listener for the next tab stop and focuses its widget; without a listener, target or
 * widget, the focus is not moved.
 */
#include "forms/qt/FormWidget.h"

#include "forms/NativeForm.h"
#include "forms/qt/QtControl.h"

namespace forms {

bool TFormWidget::focusNextPrevChild(bool Next) {
    INativeControl* Target = FListener ? FListener->NextTabStop(Next) : nullptr;
    QWidget* Widget = Target ? WidgetOf(*Target) : nullptr;
    if (!Widget)
        return false;
    Widget->setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace forms

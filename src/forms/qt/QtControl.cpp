#include "forms/qt/QtControl.h"

namespace forms {

// Every widget of this backend comes from its factory, so each control is a holder.
QWidget* WidgetOf(const INativeControl& Control) {
    return dynamic_cast<const TQtWidgetHolder&>(Control).Widget();
}

} // namespace forms

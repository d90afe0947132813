/*
 * Backs the group box with a QGroupBox whose focus policy keeps clicks and Tab from focusing the
 * frame.
 */
#include "forms/GroupBox.h"

#include "forms/qt/NativeControl.h"

#include <QGroupBox>

namespace forms {

TGroupBox::TGroupBox() : TWinControl(std::make_unique<TNativeControl>(new QGroupBox)) {
    Native().Widget()->setFocusPolicy(Qt::NoFocus);
}

void TGroupBox::ApplyCaption() {
    Native().As<QGroupBox>()->setTitle(ToQString(Caption()));
}

} // namespace forms

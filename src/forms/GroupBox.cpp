/*
 * Makes the backend's group box widget and hands it the caption whenever that is applied.
 */
#include "forms/GroupBox.h"

#include "forms/NativeControl.h"
#include "forms/NativeFactory.h"

namespace forms {

TGroupBox::TGroupBox() : TWinControl(NativeFactory().CreateGroupBox()) {}

void TGroupBox::ApplyCaption() {
    Native().SetText(Caption());
}

} // namespace forms

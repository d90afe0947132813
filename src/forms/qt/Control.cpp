/*
 * Carries a control's parent, name and bounds over to its Qt widget, skipping the widget's part
 * when it no longer exists.
 */
#include "forms/Control.h"

#include "forms/WinControl.h"
#include "forms/qt/NativeControl.h"

namespace forms {

TControl::TControl(std::unique_ptr<TNativeControl> Native) : FNative(std::move(Native)) {}

TControl::~TControl() {
    Unlink();
}

void TControl::ApplyParent() {
    if (QWidget* Widget = FNative->Widget()) {
        Widget->setParent(FParent ? FParent->Native().Widget() : nullptr);
        ApplyBounds();
        // Qt hides a widget whose parent changes, so it is shown again; one left without a parent
        // would otherwise appear as a separate window.
        if (FParent)
            Widget->show();
    }
}

void TControl::SetName(std::string Value) {
    if (QWidget* Widget = FNative->Widget())
        Widget->setObjectName(ToQString(Value));
    TComponent::SetName(std::move(Value));
}

// Controls sit at fixed places: no Qt layouts, the stored coordinates rule.
void TControl::ApplyBounds() {
    if (QWidget* Widget = FNative->Widget())
        Widget->setGeometry(FLeft, FTop, FWidth, FHeight);
}

} // namespace forms

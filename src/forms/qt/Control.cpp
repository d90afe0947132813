#include "forms/Control.h"

#include "forms/WinControl.h"
#include "forms/qt/NativeControl.h"

#include <algorithm>

namespace forms {

TControl::TControl(std::unique_ptr<TNativeControl> Native) : FNative(std::move(Native)) {}

TControl::~TControl() {
    Unlink();
}

void TControl::Unlink() {
    if (FParent) {
        auto& Siblings = FParent->FControls;
        Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), this), Siblings.end());
    }
    FParent = nullptr;
}

void TControl::SetParent(TWinControl* Value) {
    if (Value == FParent)
        return;
    Unlink();
    FParent = Value;
    if (FParent)
        FParent->FControls.push_back(this);
    if (QWidget* Widget = FNative->Widget()) {
        Widget->setParent(FParent ? FParent->Native().Widget() : nullptr);
        ApplyBounds();
        if (FParent)
            Widget->show();
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    ApplyBounds();
}

void TControl::SetCaption(std::string Value) {
    FCaption = std::move(Value);
    ApplyCaption();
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

void TControl::ApplyCaption() {}

} // namespace forms

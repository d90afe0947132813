#include "forms/Control.h"

#include "forms/NativeControl.h"
#include "forms/WinControl.h"

#include <algorithm>

namespace forms {

TControl::TControl(std::unique_ptr<INativeControl> Native) : FNative(std::move(Native)) {}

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
    ApplyParent();
}

void TControl::ApplyParent() {
    FNative->SetParent(FParent ? &FParent->Native() : nullptr);
    ApplyBounds();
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
    FNative->SetName(Value);
    TComponent::SetName(std::move(Value));
}

// Controls sit at fixed places: no layouts, the stored coordinates rule.
void TControl::ApplyBounds() {
    FNative->SetBounds(FLeft, FTop, FWidth, FHeight);
}

// Only controls that show their caption push it; an edit box's text is its own.
void TControl::ApplyCaption() {}

} // namespace forms

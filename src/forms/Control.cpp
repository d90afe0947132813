#include "forms/Control.h"

#include "forms/WinControl.h"

#include <algorithm>

namespace forms {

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

void TControl::ApplyCaption() {}

} // namespace forms

#include "forms/Control.h"

#include "forms/Form.h"
#include "forms/win32/NativeControl.h"

namespace forms {

namespace {

// Controls draw in their form's font; a control outside any form keeps the system's.
HFONT FontFor(const TControl& Control) {
    for (const TControl* C = &Control; C; C = C->Parent())
        if (auto* Form = dynamic_cast<const TForm*>(C))
            return Form->Native().Font();
    return nullptr;
}

} // namespace

TControl::TControl(std::unique_ptr<TNativeControl> Native) : FNative(std::move(Native)) {
    FNative->Control = this;
}

TControl::~TControl() {
    FNative->Control = nullptr;
    Unlink();
}

void TControl::ApplyParent() {
    HWND Handle = FNative->Handle();
    if (FParent)
        ::SetParent(Handle, FParent->Native().Handle());
    if (HFONT Font = FontFor(*this))
        ::SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(Font), TRUE);
    ApplyBounds();
}

void TControl::SetName(std::string Value) {
    TComponent::SetName(std::move(Value));
}

// Controls sit at fixed places in their parent's client area, as stored.
void TControl::ApplyBounds() {
    ::SetWindowPos(FNative->Handle(), nullptr, FLeft, FTop, FWidth, FHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace forms

#include "forms/Edit.h"

#include "forms/NativeEdit.h"
#include "forms/NativeFactory.h"

namespace forms {

TEdit::TEdit() : TWinControl(NativeFactory().CreateEdit()) {
    SetTabStop(true);
    SetBorderStyle(FBorderStyle);
    SetColor(FColor);
}

INativeEdit& TEdit::NativeEdit() const {
    return static_cast<INativeEdit&>(Native());
}

std::string TEdit::Text() const {
    return NativeEdit().Text();
}

// A new text shows from its start, caret there too.
void TEdit::SetText(const std::string& Value) {
    NativeEdit().SetText(Value);
}

bool TEdit::ReadOnly() const {
    return NativeEdit().ReadOnly();
}

// Read-only keeps selecting and copying; typing, cutting, pasting and deleting are refused.
void TEdit::SetReadOnly(bool Value) {
    NativeEdit().SetReadOnly(Value);
}

void TEdit::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    NativeEdit().SetBorderStyle(Value);
}

void TEdit::SetColor(TColor Value) {
    FColor = Value;
    NativeEdit().SetColor(Value);
}

} // namespace forms

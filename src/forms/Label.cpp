#include "forms/Label.h"

#include "forms/NativeFactory.h"
#include "forms/NativeLabel.h"

namespace forms {

TLabel::TLabel() : TControl(NativeFactory().CreateLabel()) {}

void TLabel::SetAutoSize(bool Value) {
    FAutoSize = Value;
    SetBounds(Left(), Top(), Width(), Height());
}

// The caption's size is its advance and the font's text height, as the layout measured it.
void TLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (FAutoSize) {
        const TSize Size = static_cast<INativeLabel&>(Native()).MeasureText(Caption());
        AWidth = Size.Width;
        AHeight = Size.Height;
    }
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TLabel::ApplyCaption() {
    Native().SetText(Caption());
    SetBounds(Left(), Top(), Width(), Height());
}

} // namespace forms

#include "forms/Label.h"

namespace forms {

void TLabel::SetAutoSize(bool Value) {
    FAutoSize = Value;
    SetBounds(Left(), Top(), Width(), Height());
}

} // namespace forms

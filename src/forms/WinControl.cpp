#include "forms/WinControl.h"

namespace forms {

TWinControl::~TWinControl() {
    // Controls owned elsewhere may outlive their parent; they must not point back at it.
    for (auto* Control : FControls)
        Control->FParent = nullptr;
}

} // namespace forms

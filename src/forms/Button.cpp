#include "forms/Button.h"

namespace forms {

void TButton::Click() {
    if (FOnClick)
        FOnClick(this);
}

} // namespace forms

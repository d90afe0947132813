// The native side of a push button: it reports the user's click (mouse, Space, or Enter while
// it has the focus) to the listener the button gives it.
#pragma once

#include "forms/NativeControl.h"

namespace forms {

class INativeButtonListener {
public:
    virtual void NativeClick() = 0;

protected:
    ~INativeButtonListener() = default;
};

// Nothing beyond what every widget does: the click comes through the listener.
class INativeButton : public INativeControl {};

} // namespace forms

// The top-level window behind a form, and the keys a form handles before its controls do.
#pragma once

#include <windows.h>

namespace forms {

class TWin32Form;

// A new, hidden top-level window of the forms' own window class.
HWND CreateFormWindow();

// The form whose window holds Window; nullptr when it is none of ours.
TWin32Form* FormOf(HWND Window);

// Acts on the keys a form handles itself: Tab and Shift+Tab move the focus along the form's
// tab order, Enter clicks the focused button, Escape and Enter elsewhere do nothing. True when
// the message was such a key and is done with; the message loop then neither translates nor
// dispatches it.
bool HandleFormKey(const MSG& Message);

// Hands one message to its window, unless the form takes it as one of its keys.
void DispatchFormMessage(const MSG& Message);

} // namespace forms

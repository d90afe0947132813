// Looking at Form1's windows and driving them as a user would, for the tests of the Windows
// window program. Runs with or without a display.
#pragma once

#include "window/win32/Unit1.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace snftest {

// Form's own window for its name, else the control of that name.
HWND HandleNamed(const TForm1& Form, const std::string& Name);
std::wstring TextOf(HWND Window);
std::wstring ClassOf(HWND Window);
// The window's place and size in its parent's client area (a top-level window: on the screen).
RECT BoundsOf(HWND Window);
LONG_PTR StyleOf(HWND Window);
LONG_PTR ExStyleOf(HWND Window);

// Sends a key to the focused window, down and up, through the program's own message loop.
// Extended: one of the keys the keyboard has twice, the keypad's Enter for VK_RETURN.
void PressKey(const TForm1& Form, UINT Key, bool Extended = false);
// Lets the program's message loop (DispatchFormMessage) handle what is waiting. A WM_QUIT ends
// it, as it ends the program's: its exit code is returned then.
std::optional<int> ProcessMessages(const TForm1& Form);

using TDialogAction = std::function<void(HWND Dialog)>;

// Runs Modal, the call that shows one dialog window after another (the file dialog, a message
// box) and returns once they have closed, and does the next of Actions to each such window
// this thread shows meanwhile. A window left open is closed after a few seconds, so a test
// fails rather than hangs. Returns how many of the actions ran.
std::size_t WithDialogs(const std::function<void()>& Modal, std::vector<TDialogAction> Actions);
// The same for a single dialog; true when Action ran.
bool WithDialog(const std::function<void()>& Modal, const TDialogAction& Action);

// The text of the first static text control of a message box that is not its icon.
std::wstring MessageTextOf(HWND Box);

} // namespace snftest

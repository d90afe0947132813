// Shows OpenDialog1 as the system's own file dialog (or asks the test hook instead).
#pragma once

#include "window/OpenDialog.h"

#include <windows.h>

// True when a file was chosen; its full path is then in Dialog.FileName. Owner is disabled
// while the dialog is open, which opens on Owner's monitor.
bool ExecuteOpenDialog(window::TOpenDialog& Dialog, HWND Owner);

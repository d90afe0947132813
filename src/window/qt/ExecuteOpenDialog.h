// Shows OpenDialog1 as Qt's own file dialog (or asks the test hook instead).
#pragma once

#include "window/OpenDialog.h"

class QWidget;

// True when a file was chosen; its full path is then in Dialog.FileName. Owner waits for the
// dialog, which opens on Owner's monitor.
bool ExecuteOpenDialog(window::TOpenDialog& Dialog, QWidget* Owner);

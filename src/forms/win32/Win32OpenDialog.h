// The file-open dialog on Windows: the system's own dialog in its current style.
#pragma once

#include "forms/NativeApplication.h"

#include <windows.h>

#include <optional>
#include <string>

namespace forms {

// Main (may be nullptr) is disabled while the dialog is open; the dialog opens on its monitor.
std::optional<std::string> ShowWin32OpenDialog(HWND Main, const TOpenDialogOptions& Options);

} // namespace forms

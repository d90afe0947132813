// The file-open dialog on Qt: Qt's own dialog, the same on every desktop.
#pragma once

#include "forms/NativeApplication.h"

#include <optional>
#include <string>

class QWidget;

namespace forms {

// Main (may be nullptr) waits for the dialog, which opens on Main's monitor.
std::optional<std::string> ShowQtOpenDialog(QWidget* Main, const TOpenDialogOptions& Options);

} // namespace forms

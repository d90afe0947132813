// The native side of the application: the toolkit's start, its event loop, and the modal
// windows that belong to no form (the error box, the file-open dialog).
#pragma once

#include <optional>
#include <string>

namespace forms {

class INativeForm;

struct TOpenDialogOptions {
    std::string Filter; // "description|pattern" pairs, see TOpenDialog
    std::string Title;
    std::string FileName;
};

class INativeApplication {
public:
    virtual ~INativeApplication() = default;

    // Starts the toolkit and loads the fonts that stored layouts name.
    virtual void Initialize() = 0;
    // Runs the event loop until Quit or the last window goes.
    virtual void Run() = 0;
    virtual void ProcessMessages() = 0;
    virtual void Quit() = 0;

    // Stop icon, OK only; Owner (which may be hidden or absent) waits for it.
    virtual void ShowErrorBox(INativeForm* Owner, const std::string& Title,
                              const std::string& Text) = 0;
    // The chosen full path, or std::nullopt when cancelled. Owner waits for the dialog, which
    // is placed by PlaceDialog on Owner's monitor.
    virtual std::optional<std::string> ShowOpenDialog(INativeForm* Owner,
                                                      const TOpenDialogOptions& Options) = 0;
};

} // namespace forms

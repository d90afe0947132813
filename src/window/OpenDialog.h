// OpenDialog1: the file dialog's settings, kept between uses. Each system shows its own dialog
// from them (ExecuteOpenDialog); tests and the benchmark answer it through the hook instead.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace window {

struct TOpenDialog {
    std::string Filter; // see Form1Layout.DialogFilter
    std::string Title;
    std::string FileName; // the chosen full path; the next use opens on it
};

// FOR TESTS AND BENCHMARKS ONLY. While set, no dialog is shown: the hook gets the settings and
// answers the chosen path, or std::nullopt for Cancel. An empty hook restores the dialog.
using TOpenDialogTestHook = std::function<std::optional<std::string>(const TOpenDialog&)>;
inline TOpenDialogTestHook OpenDialogTestHook;
inline void SetOpenDialogTestHook(TOpenDialogTestHook Hook) {
    OpenDialogTestHook = std::move(Hook);
}
// Whether the hook chose a file (then in Dialog.FileName); std::nullopt when none is set.
inline std::optional<bool> AskOpenDialogTestHook(TOpenDialog& Dialog) {
    if (!OpenDialogTestHook)
        return std::nullopt;
    const std::optional<std::string> Chosen = OpenDialogTestHook(Dialog);
    if (Chosen)
        Dialog.FileName = *Chosen;
    return Chosen.has_value();
}

} // namespace window

// OpenDialog1: the file dialog's settings, kept between uses. Each system's window shows its own
// dialog from them (ExecuteOpenDialog in its folder); tests and the benchmark answer it through
// the hook instead.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace window {

struct TOpenDialog {
    std::string Filter; // see Form1Layout.DialogFilter
    std::string Title;
    // The chosen file's full path; the dialog's name box starts with it, so that the next use
    // opens on the last choice.
    std::string FileName;
};

// FOR TESTS AND BENCHMARKS ONLY. While a hook is set, no dialog is shown: the hook sees the
// settings as the dialog would have opened with them and answers the chosen path, or
// std::nullopt for Cancel. An empty hook restores the real dialog.
using TOpenDialogTestHook = std::function<std::optional<std::string>(const TOpenDialog&)>;
inline TOpenDialogTestHook& OpenDialogTestHook() {
    static TOpenDialogTestHook Hook;
    return Hook;
}
inline void SetOpenDialogTestHook(TOpenDialogTestHook Hook) {
    OpenDialogTestHook() = std::move(Hook);
}
// Whether the hook chose a file (then in Dialog.FileName); std::nullopt when none is set.
inline std::optional<bool> AskOpenDialogTestHook(TOpenDialog& Dialog) {
    const auto& Hook = OpenDialogTestHook();
    if (!Hook)
        return std::nullopt;
    const std::optional<std::string> Chosen = Hook(Dialog);
    if (Chosen)
        Dialog.FileName = *Chosen;
    return Chosen.has_value();
}

} // namespace window

// The file-open dialog component: its settings live here between uses, and Execute shows the
// dialog with them.
#pragma once

#include "forms/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace forms {

class TOpenDialog : public TComponent {
public:
    std::string_view ClassName() const override { return "TOpenDialog"; }

    // Pairs of "description|pattern", separated by "|"; a pattern may list several masks
    // separated by ";". Each pair is one entry of the dialog's file-type list.
    const std::string& Filter() const { return FFilter; }
    void SetFilter(std::string Value) { FFilter = std::move(Value); }
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string Value) { FTitle = std::move(Value); }
    // The chosen file's full path; the dialog's name box starts with it, so that the next
    // Execute opens on the last choice.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(std::string Value) { FFileName = std::move(Value); }

    // Shows the modal file-open dialog. True when a file was chosen (FileName holds it), false
    // when the user cancelled (nothing changed). A name typed for a file that does not exist is
    // accepted; no extension is added and nothing is checked.
    bool Execute();

    // FOR TESTS AND BENCHMARKS ONLY. While a hook is set, Execute shows nothing and asks the
    // hook instead, which sees the component as the dialog would have opened and answers the
    // chosen path, or std::nullopt for Cancel. An empty hook restores the real dialog.
    using TTestHook = std::function<std::optional<std::string>(const TOpenDialog& Dialog)>;
    static void SetTestHook(TTestHook Hook);

private:
    // The backend's dialog: the chosen full path, or std::nullopt when cancelled.
    std::optional<std::string> ShowDialog() const;

    std::string FFilter;
    std::string FTitle;
    std::string FFileName;
};

} // namespace forms

#include "forms/OpenDialog.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/NativeApplication.h"

namespace forms {

namespace {

TOpenDialog::TTestHook& TestHook() {
    static TOpenDialog::TTestHook Hook;
    return Hook;
}

} // namespace

void TOpenDialog::SetTestHook(TTestHook Hook) {
    TestHook() = std::move(Hook);
}

// A path of any length is taken: a limit here would turn a long choice into a silent Cancel.
bool TOpenDialog::Execute() {
    std::optional<std::string> Chosen = TestHook() ? TestHook()(*this) : ShowDialog();
    if (!Chosen)
        return false;
    FFileName = std::move(*Chosen);
    return true;
}

// The dialog belongs to the program's main window; a form not created through the application
// (as in tests) stands in with the form that owns the dialog.
std::optional<std::string> TOpenDialog::ShowDialog() const {
    TForm* Owner = Application->MainForm();
    if (!Owner)
        Owner = dynamic_cast<TForm*>(this->Owner());
    return Application->Native().ShowOpenDialog(Owner ? &static_cast<INativeForm&>(Owner->Native())
                                                      : nullptr,
                                                {FFilter, FTitle, FFileName});
}

} // namespace forms

#include "forms/OpenDialog.h"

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

} // namespace forms

/*
 * Keeps one process-wide hook in a function's static, created on first use, which setter and
 * getter share.
 */
#include "window/OpenDialog.h"

namespace window {

namespace {

TOpenDialogTestHook& Hook() {
    static TOpenDialogTestHook Hook;
    return Hook;
}

} // namespace

void SetOpenDialogTestHook(TOpenDialogTestHook Value) {
    Hook() = std::move(Value);
}

const TOpenDialogTestHook& OpenDialogTestHook() {
    return Hook();
}

} // namespace window

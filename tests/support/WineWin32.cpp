#include "support/Wine.h"

#include <windows.h>

namespace snftest {

bool RunningUnderWine() {
    // Wine's ntdll exports its version; Windows' does not.
    const HMODULE Ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return Ntdll && ::GetProcAddress(Ntdll, "wine_get_version");
}

} // namespace snftest

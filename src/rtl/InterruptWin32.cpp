#include "rtl/Interrupt.h"

#include <cstdio>
#include <cstdlib>

#include <windows.h>

namespace rtl {

namespace {

// Runs on a thread of its own that the system starts for each console event.
BOOL WINAPI OnConsoleEvent(DWORD Event) {
    switch (Event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        RequestInterrupt(static_cast<int>(Event) + 1);
        return TRUE;
    case CTRL_CLOSE_EVENT:
        // Returning would end the process at once, the entry file half written; the main
        // thread notices the request within one piece and exits, which ends this wait too.
        RequestInterrupt(static_cast<int>(Event) + 1);
        ::Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void CatchInterrupts() {
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void EndByInterrupt() {
    std::fflush(nullptr);
    // std::exit, not ExitProcess: the console's code page is put back at exit.
    std::exit(static_cast<int>(STATUS_CONTROL_C_EXIT));
}

} // namespace rtl

// The user's request to stop (Ctrl+C and the like), raised by a command-line program's handler
// and honoured by long copies between their pieces. Not for the window program: it never
// installs a handler, so for it the request is never made.
#pragma once

namespace rtl {

// Asks the work in progress to stop. Async-signal-safe, so a signal or console handler may
// call it. Cause says how the process is to end (a signal number on POSIX); 0 withdraws it.
void RequestInterrupt(int Cause) noexcept;
bool InterruptRequested() noexcept;
// The Cause of the request made, 0 when none (-1 for one made by RequestInterruptAtCheck).
int InterruptCause() noexcept;
// Throws EInterrupted when a stop has been requested.
void CheckInterrupt();

// For tests only: the Count-th InterruptRequested() from now on makes the request, as if the
// signal had arrived just before it; so a test can stop a copy at each point it looks.
void RequestInterruptAtCheck(int Count) noexcept;

// Command-line programs: SIGINT, SIGTERM and SIGHUP (Windows: Ctrl+C, Ctrl+Break, the console
// closing) request a stop instead of ending the process. A blocking call then returns early
// (no SA_RESTART), so a stop is noticed even while a read waits.
void CatchInterrupts();

// Ends the process as the request would have ended it uncaught: by the same signal with its
// default action (the shell sees 130 for Ctrl+C), on Windows with STATUS_CONTROL_C_EXIT.
[[noreturn]] void EndByInterrupt();

} // namespace rtl

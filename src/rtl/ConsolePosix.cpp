/*
 * Answers console questions through POSIX calls; a SIGWINCH handler only sets a flag, which
 * TerminalResized collects and clears.
 */
#include "rtl/Console.h"

#include <csignal>

#include <sys/ioctl.h>
#include <unistd.h>

namespace rtl {

namespace {

volatile std::sig_atomic_t Resized = 0;

extern "C" void OnResize(int) {
    Resized = 1;
}

} // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void UseUtf8Output() {}

bool IsTerminal(std::FILE* Stream) {
    return ::isatty(::fileno(Stream)) == 1;
}

int TerminalColumns(std::FILE* Stream) {
    struct winsize Size {};
    if (::ioctl(::fileno(Stream), TIOCGWINSZ, &Size) != 0)
        return 0;
    return Size.ws_col;
}

bool TerminalResized() {
    // The first call installs the handler, once for the process; a resize before that goes
    // unreported.
    static const bool Watching = [] {
        struct sigaction Action {};
        Action.sa_handler = OnResize;
        sigemptyset(&Action.sa_mask);
        Action.sa_flags = SA_RESTART; // a resize is no reason for a read to fail
        return ::sigaction(SIGWINCH, &Action, nullptr) == 0;
    }();
    // With no handler the flag would stay 0, so every call reports a resize instead.
    if (!Watching)
        return true;
    const bool Was = Resized != 0;
    Resized = 0;
    return Was;
}

} // namespace rtl

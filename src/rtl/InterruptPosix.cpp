#include "rtl/Interrupt.h"

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace rtl {

namespace {

constexpr int Caught[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnStopSignal(int Signal) {
    RequestInterrupt(Signal);
}

} // namespace

void CatchInterrupts() {
    struct sigaction Action {};
    Action.sa_handler = OnStopSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = 0; // no SA_RESTART: a blocked read or write returns EINTR and is noticed
    for (const int Signal : Caught)
        ::sigaction(Signal, &Action, nullptr);
}

void EndByInterrupt() {
    int Signal = InterruptCause();
    if (Signal != SIGTERM && Signal != SIGHUP)
        Signal = SIGINT; // a request made by a test hook ends as Ctrl+C would
    std::fflush(nullptr);
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    ::sigaction(Signal, &Default, nullptr);
    sigset_t Unblock;
    sigemptyset(&Unblock);
    sigaddset(&Unblock, Signal);
    ::sigprocmask(SIG_UNBLOCK, &Unblock, nullptr);
    ::raise(Signal);
    ::_exit(128 + Signal); // only if the signal could not end us
}

} // namespace rtl

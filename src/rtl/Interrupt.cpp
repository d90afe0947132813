// The request itself, the same on every system; the handlers are in InterruptPosix/Win32.cpp.
#include "rtl/Interrupt.h"

#include "rtl/Exception.h"

#include <atomic>

namespace rtl {

namespace {

// Set from a signal handler (POSIX) or the console's handler thread (Windows): only a
// lock-free atomic is safe in both.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> Requested{0};
std::atomic<int> ChecksLeft{0};

} // namespace

void RequestInterrupt(int Cause) noexcept {
    Requested.store(Cause);
}

bool InterruptRequested() noexcept {
    if (ChecksLeft.load(std::memory_order_relaxed) > 0 && ChecksLeft.fetch_sub(1) == 1)
        Requested.store(-1);
    return Requested.load() != 0;
}

void CheckInterrupt() {
    if (InterruptRequested())
        throw EInterrupted();
}

void RequestInterruptAtCheck(int Count) noexcept {
    ChecksLeft.store(Count);
}

int InterruptCause() noexcept {
    return Requested.load();
}

} // namespace rtl

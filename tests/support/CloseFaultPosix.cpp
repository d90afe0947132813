#include "support/CloseFault.h"

#include <cerrno>

#include <sys/syscall.h>
#include <unistd.h>

namespace snftest {

namespace {

// Closes to go until the failing one, counting it; 0 when disarmed. The tests run on one thread.
int ClosesToFailure = 0;

} // namespace

TCloseFault::TCloseFault(int FailAt) {
    ClosesToFailure = FailAt;
}

TCloseFault::~TCloseFault() {
    ClosesToFailure = 0;
}

} // namespace snftest

// Defined in the program, this wins over the C library's for every call the engine makes.
extern "C" int close(int Handle) {
    const long Result = ::syscall(SYS_close, Handle);
    if (snftest::ClosesToFailure > 0 && --snftest::ClosesToFailure == 0 && Result == 0) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(Result);
}

/*
 * Counts each copy_file_range call of the test program, then lets the mode choose between failing
 * with a set errno and making the real system call. Mode, FailAt and the count are shared static
 * state, so a test sets them before the copying starts.
 */
#include "KernelCopyFake.h"

#include <cerrno>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Goes by system call number, because calling copy_file_range by name would land in the
// replacement below and recurse.
ssize_t RealCopy(int In, off64_t* InAt, int Out, off64_t* OutAt, size_t Length, unsigned Flags) {
    return static_cast<ssize_t>(
        ::syscall(SYS_copy_file_range, In, InAt, Out, OutAt, Length, Flags));
}

} // namespace

// Defined in the program, this wins over the C library's for every call the engine makes.
extern "C" ssize_t copy_file_range(int In, off64_t* InAt, int Out, off64_t* OutAt, size_t Length,
                                   unsigned int Flags) {
    using snftest::TKernelCopyFake;
    using snftest::TKernelCopyMode;
    const int Call = ++TKernelCopyFake::Calls;
    switch (TKernelCopyFake::Mode) {
    case TKernelCopyMode::Real:
        break;
    case TKernelCopyMode::Refuse:
        errno = EXDEV;
        return -1;
    case TKernelCopyMode::FailCall:
        if (Call == TKernelCopyFake::FailAt) {
            errno = EIO;
            return -1;
        }
        break;
    case TKernelCopyMode::BreakPartWay:
        // With FailAt 1 and Length 10, call 1 asks for 5 bytes and call 2 fails. A Length of 1
        // goes whole, since half of it is 0.
        if (Call == TKernelCopyFake::FailAt && Length > 1)
            return RealCopy(In, InAt, Out, OutAt, Length / 2, Flags);
        if (Call == TKernelCopyFake::FailAt + 1) {
            errno = ENOSPC;
            return -1;
        }
        break;
    }
    return RealCopy(In, InAt, Out, OutAt, Length, Flags);
}

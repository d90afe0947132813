// Stands in for copy_file_range in this test program only, so a test can make the in-kernel
// copy refuse or break part-way and check that the stream ends exactly as the buffer copy
// would. In the default mode every call goes to the real system call.
#pragma once

namespace snftest {

enum class TKernelCopyMode {
    Real,         // the system call itself
    Refuse,       // every call fails with EXDEV, as between two file systems
    FailCall,     // call number FailAt fails with EIO before moving anything
    BreakPartWay, // call number FailAt moves half of what it is asked, the next fails ENOSPC
};

struct TKernelCopyFake {
    static TKernelCopyMode Mode;
    static int FailAt;
    static int Calls;
    // Back to the real call, counting from zero.
    static void Reset(TKernelCopyMode NewMode = TKernelCopyMode::Real, int NewFailAt = 0);
};

} // namespace snftest

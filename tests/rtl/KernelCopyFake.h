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

// The state lives here, so that the tests build where there is no kernel copy to stand in for
// (Windows): there nothing ever calls it.
struct TKernelCopyFake {
    static inline TKernelCopyMode Mode = TKernelCopyMode::Real;
    static inline int FailAt = 0;
    static inline int Calls = 0;
    // Back to the real call, counting from zero.
    static void Reset(TKernelCopyMode NewMode = TKernelCopyMode::Real, int NewFailAt = 0) {
        Mode = NewMode;
        FailAt = NewFailAt;
        Calls = 0;
    }
};

} // namespace snftest

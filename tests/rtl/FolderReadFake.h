// Stands in for readdir in this test program only, so that a test can make a folder's listing
// break part-way, as a failing disk or a network folder does. Off, every call is the real one.
#pragma once

namespace snftest {

// The state lives here, so that the tests build where readdir is not called (Windows).
struct TFolderReadFake {
    // Call number FailAt (from 1) fails with FailCode, errno set and nullptr returned; 0 for
    // none.
    static inline int FailAt = 0;
    static inline int FailCode = 0;
    static inline int Calls = 0;
    static void Reset(int NewFailAt = 0, int NewFailCode = 0) {
        FailAt = NewFailAt;
        FailCode = NewFailCode;
        Calls = 0;
    }
};

} // namespace snftest

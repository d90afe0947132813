// A close that reports a lost write, as NFS or a full quota report a deferred write error only
// when the file is closed. POSIX only: it stands in for the C library's close in the test
// programs that link it, and lets the handle go like the real call.
#pragma once

namespace snftest {

// While alive, the FailAt-th close from now (1: the next one) fails with EIO; every other
// close is the real one.
class TCloseFault {
public:
    explicit TCloseFault(int FailAt = 1);
    ~TCloseFault();
    TCloseFault(const TCloseFault&) = delete;
    TCloseFault& operator=(const TCloseFault&) = delete;
};

} // namespace snftest

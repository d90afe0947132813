// Failures provoked on purpose: a file held by another open, and a file-size limit that makes
// writes fail the way a full disk does, without mounting anything.
#pragma once

#include <cstdint>
#include <string>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

namespace snftest {

// Holds a file (creating it if missing) until destroyed, the way another program holding it
// would: an exclusive flock on POSIX, an open that shares nothing on Windows.
class THeldLock {
public:
    explicit THeldLock(const std::string& Path);
    ~THeldLock();
    THeldLock(const THeldLock&) = delete;
    THeldLock& operator=(const THeldLock&) = delete;

private:
#ifdef _WIN32
    void* FHandle;
#else
    int FHandle;
#endif
};

// Whether another open can take an exclusive lock on Path right now: nothing of ours is
// left holding it.
bool CanLockExclusive(const std::string& Path);

#ifndef _WIN32
// Windows has no per-process file-size limit; a full disk there would need a volume of its
// own, so the disk-full tests are POSIX only.

// While alive, no file of this process may grow past Bytes: a write that would is cut short
// and the next one fails with EFBIG, as on a full disk. SIGXFSZ is ignored meanwhile.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(std::int64_t Bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOldLimit{};
    struct sigaction FOldAction {};
};
#endif

} // namespace snftest

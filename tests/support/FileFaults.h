// Failures provoked on purpose: a file held by another open, a file-size limit that makes
// writes fail the way a full disk does, without mounting anything, and things planted where a
// file goes (links, FIFOs).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

namespace snftest {

// Holds a file (creating it if missing) until destroyed, the way another program holding it
// would: an exclusive flock on POSIX, an open that shares nothing on Windows. Shared: the way
// another reader holds it, a shared flock, an open that shares reading only.
class THeldLock {
public:
    explicit THeldLock(const std::string& Path, bool Shared = false);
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

// Thrown by a setup this system cannot do (symbolic links where the user may not make them):
// the test is skipped, not failed.
struct ENotHere : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A symbolic link named Link holding Target as written (relative, or dangling); ENotHere where
// the system refuses links.
void MakeSymlink(const std::string& Target, const std::string& Link);
// A second name, Link, for the existing file Existing.
void MakeHardLink(const std::string& Existing, const std::string& Link);

#ifndef _WIN32
// A named pipe at Path: opening it for reading waits for a writer, and its writer for a reader.
void MakeFifo(const std::string& Path);

// While alive, the process is killed by SIGALRM after Seconds: a call that must fail at once
// but blocks ends the test instead of hanging the run.
class THangGuard {
public:
    explicit THangGuard(unsigned Seconds);
    ~THangGuard();
    THangGuard(const THangGuard&) = delete;
    THangGuard& operator=(const THangGuard&) = delete;
};

// Each runs Body in a child process and returns what it returned; ENotHere where the system
// lets us make no such child. Body runs outside the test: it reports by what it returns.
//
// As a user with no power over others' files (nobody) where we are root, so that permissions
// count; as ourselves otherwise. Folders on the way must let that user through.
std::string WithoutRoot(const std::function<std::string()>& Body);
// With Folder read-only (a read-only bind mount of it) or an empty file system of Bytes mounted
// on it, in a mount namespace of the child's own (a user namespace too where we are not root):
// the rest of the machine never sees either.
std::string WithReadOnlyFolder(const std::string& Folder, const std::function<std::string()>& Body);
std::string WithSmallDisk(const std::string& Folder, std::int64_t Bytes,
                          const std::function<std::string()>& Body);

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

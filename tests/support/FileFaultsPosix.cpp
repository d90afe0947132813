#include "support/FileFaults.h"

#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace snftest {

THeldLock::THeldLock(const std::string& Path, bool Shared)
    : FHandle(::open(Path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666)) {
    if (FHandle < 0 || ::flock(FHandle, (Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        if (FHandle >= 0)
            ::close(FHandle);
        throw std::runtime_error("cannot lock " + Path);
    }
}

THeldLock::~THeldLock() {
    ::close(FHandle);
}

bool CanLockExclusive(const std::string& Path) {
    const int Handle = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (Handle < 0)
        return false;
    const bool Locked = ::flock(Handle, LOCK_EX | LOCK_NB) == 0;
    ::close(Handle);
    return Locked;
}

void MakeFifo(const std::string& Path) {
    if (::mkfifo(Path.c_str(), 0666) != 0)
        throw std::runtime_error("cannot make the FIFO " + Path);
}

THangGuard::THangGuard(unsigned Seconds) {
    ::alarm(Seconds);
}

THangGuard::~THangGuard() {
    ::alarm(0);
}

TFileSizeLimit::TFileSizeLimit(std::int64_t Bytes) {
    struct sigaction Ignore {};
    Ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &Ignore, &FOldAction);
    ::getrlimit(RLIMIT_FSIZE, &FOldLimit);
    rlimit Limit = FOldLimit;
    Limit.rlim_cur = static_cast<rlim_t>(Bytes);
    if (::setrlimit(RLIMIT_FSIZE, &Limit) != 0) {
        ::sigaction(SIGXFSZ, &FOldAction, nullptr);
        throw std::runtime_error("cannot limit the file size");
    }
}

TFileSizeLimit::~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FOldLimit);
    ::sigaction(SIGXFSZ, &FOldAction, nullptr);
}

} // namespace snftest

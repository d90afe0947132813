/*
 * Provokes file failures with the kernel's own means: advisory locks, a FIFO, an alarm, a size
 * limit, and child processes with fewer rights or private mounts. The three With functions each
 * hand InChild a setup step and the caller's body; the setup changes the child alone, and the
 * body's string comes back through a pipe. Setup must succeed before the body runs, since it
 * creates the conditions the body is to meet. THangGuard and TFileSizeLimit act on the whole
 * process, and their destructors undo that.
 */
#include "support/FileFaults.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace snftest {

namespace {

// The exit status that tells the parent Setup failed; a Body that throws a standard exception
// still ends with 0, its text sent as the answer.
constexpr int NotHereStatus = 3;

// Runs Setup, then Body, in a child; what Body returns comes back through a pipe. A child
// whose Setup fails exits with NotHereStatus.
std::string InChild(const std::function<bool()>& Setup, const std::function<std::string()>& Body) {
    int Pipe[2];
    if (::pipe(Pipe) != 0)
        throw ENotHere("no pipe");
    const pid_t Child = ::fork();
    if (Child < 0)
        throw ENotHere("no child process");
    // The child leaves through _exit, so that exit handlers and output buffers copied from the
    // test program are not run or flushed a second time.
    if (Child == 0) {
        ::close(Pipe[0]);
        if (!Setup())
            ::_exit(NotHereStatus);
        std::string Said;
        try {
            Said = Body();
        } catch (const std::exception& E) {
            Said = std::string("(thrown) ") + E.what();
        }
        // A pipe may take fewer bytes than offered, so each write goes on from where the last one
        // stopped.
        for (std::size_t Done = 0; Done < Said.size();) {
            const ssize_t Put = ::write(Pipe[1], Said.data() + Done, Said.size() - Done);
            if (Put <= 0)
                ::_exit(1);
            Done += static_cast<std::size_t>(Put);
        }
        ::_exit(0);
    }
    ::close(Pipe[1]);
    std::string Said;
    char Chunk[4096];
    // read returns 0 only once every write end is closed, which is why the parent closes its own
    // copy first. Reading comes before waitpid: a child with more to say than the pipe holds would
    // otherwise block while the parent waits for it.
    for (ssize_t Got; (Got = ::read(Pipe[0], Chunk, sizeof Chunk)) != 0;) {
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0)
            break;
        Said.append(Chunk, static_cast<std::size_t>(Got));
    }
    ::close(Pipe[0]);
    int Status = 0;
    while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(Status) && WEXITSTATUS(Status) == NotHereStatus)
        throw ENotHere("the system lets us make no such child");
    return Said;
}

// The flush sends the text to the kernel here, so that a refusal shows in the result instead of
// being lost in the destructor.
bool WriteProcFile(const std::string& Path, const std::string& Text) {
    std::ofstream Out(Path);
    return static_cast<bool>(Out << Text << std::flush);
}

// A mount namespace of our own, whose mounts reach no other process. Root needs no user
// namespace; anyone else gets one in which they are still themselves, so that their files
// stay theirs.
bool OwnMounts() {
    if (::geteuid() != 0) {
        // Read before unshare: in a new user namespace the ids show as the overflow id until they
        // are mapped.
        const std::string Uid = std::to_string(::geteuid()), Gid = std::to_string(::getegid());
        // setgroups must be denied before gid_map, or the kernel refuses the group map to an
        // unprivileged process. For user 1000 the map reads "1000 1000 1": one id, mapped to
        // itself.
        if (::unshare(CLONE_NEWUSER) != 0 || !WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", Uid + " " + Uid + " 1") ||
            !WriteProcFile("/proc/self/gid_map", Gid + " " + Gid + " 1"))
            return false;
    }
    // Where mounts are shared by default, a new namespace alone would still pass its mounts on to
    // the parent's; making the whole tree private stops that.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace

std::string WithoutRoot(const std::function<std::string()>& Body) {
    if (::geteuid() != 0)
        return InChild([] { return true; }, Body);
    constexpr uid_t Nobody = 65534;
    return InChild(
        [] {
            // The groups go first: once setuid has given up root, neither call before it would be
            // allowed.
            return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
        },
        Body);
}

std::string WithReadOnlyFolder(const std::string& Folder,
                               const std::function<std::string()>& Body) {
    return InChild(
        [&] {
            // The first bind mount ignores a read-only flag, so the folder is bound onto itself
            // and then remounted read-only.
            return OwnMounts() &&
                   ::mount(Folder.c_str(), Folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, Folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                           nullptr) == 0;
        },
        Body);
}

std::string WithSmallDisk(const std::string& Folder, std::int64_t Bytes,
                          const std::function<std::string()>& Body) {
    const std::string Size = "size=" + std::to_string(Bytes);
    return InChild(
        [&] {
            return OwnMounts() &&
                   ::mount("snf-test", Folder.c_str(), "tmpfs", 0, Size.c_str()) == 0;
        },
        Body);
}

THeldLock::THeldLock(const std::string& Path, bool Shared)
    : FHandle(::open(Path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666)) {
    // A constructor that throws gets no destructor call, so the handle is closed here. LOCK_NB
    // turns a lock held elsewhere into an error instead of a wait.
    if (FHandle < 0 || ::flock(FHandle, (Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        if (FHandle >= 0)
            ::close(FHandle);
        throw std::runtime_error("cannot lock " + Path);
    }
}

THeldLock::~THeldLock() {
    ::close(FHandle);
}

// An flock belongs to one open of the file, so this fresh open also clashes with a lock held by
// this very process. A file that cannot be opened, such as a missing one, gives false.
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
    // Left at its default action, SIGXFSZ would end the process before write could return EFBIG.
    struct sigaction Ignore {};
    Ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &Ignore, &FOldAction);
    ::getrlimit(RLIMIT_FSIZE, &FOldLimit);
    rlimit Limit = FOldLimit;
    // Only the soft limit moves. The hard one stays as it was, so the destructor can raise the
    // soft one again without privileges.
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

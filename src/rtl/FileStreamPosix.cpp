#include "rtl/FileStream.h"

#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "rtl/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace rtl {

namespace {

// Call's result once no signal cuts it short (EINTR): a signal that asks us to stop throws
// rtl::EInterrupted instead, the others are shrugged off. errno is Call's own on return.
template <typename TCall> auto Retried(const TCall& Call) {
    for (;;) {
        const auto Result = Call();
        if (Result >= 0 || errno != EINTR)
            return Result;
        CheckInterrupt();
    }
}

// How much the kernel copies per call: whole pieces, enough of them that the calls cost
// nothing beside the bytes.
constexpr std::int64_t KernelBatch = 32 * TFileStream::MaxBufSize;

// The block size the kernel's copy wants offsets aligned to: the page, and the block of every
// common file system.
constexpr std::int64_t KernelAlign = 4096;

// "Without sharing": an exclusive lock taken at once, never waited for. A file that another
// holder has locked cannot be opened, just as a shared-nothing open fails elsewhere.
bool LockExclusive(int Handle) {
    return ::flock(Handle, LOCK_EX | LOCK_NB) == 0;
}

// Readers that only look share the file with one another, never with an exclusive holder.
bool Lock(int Handle, bool Shared) {
    return Shared ? ::flock(Handle, LOCK_SH | LOCK_NB) == 0 : LockExclusive(Handle);
}

std::int64_t FileSize(int Handle) {
    struct stat St {};
    return ::fstat(Handle, &St) == 0 ? static_cast<std::int64_t>(St.st_size) : -1;
}

// Only a regular file holds bytes that stay put: a FIFO would block the open or the reads, a
// device could feed bytes for ever. Asked before opening, so that no device is ever opened,
// and again of what was opened, in case the name was swapped meanwhile.
bool IsRegularFile(const struct stat& St) {
    return S_ISREG(St.st_mode);
}

// Non-blocking only until we know it is a regular file; its reads then wait as usual. O_NONBLOCK
// is the only status flag our opens set (the others are access and creation flags, which F_SETFL
// leaves alone), so no F_GETFL is needed first.
bool ClearNonBlocking(int Handle) {
    return ::fcntl(Handle, F_SETFL, 0) == 0;
}

// Why St is refused: a folder says so, anything else is just no regular file.
std::string NotRegular(const struct stat& St) {
    return S_ISDIR(St.st_mode) ? IsAFolder : NotARegularFile;
}

// Why taking the lock failed: another holder, as a rule.
std::string LockRefusal() {
    const int Code = LastSystemError();
    return Code == EWOULDBLOCK ? HeldElsewhere : SystemReason(Code);
}

// Closes a handle that will not be used and says why: the one refusal path.
int Refuse(int Handle, std::string& Why, std::string Reason) {
    ::close(Handle);
    Why = std::move(Reason);
    return -1;
}

TFileStamp StampOf(const struct stat& St) {
    constexpr std::int64_t Second = 1000000000;
    return {static_cast<std::int64_t>(St.st_size),
            static_cast<std::int64_t>(St.st_mtim.tv_sec) * Second + St.st_mtim.tv_nsec,
            static_cast<std::int64_t>(St.st_ctim.tv_sec) * Second + St.st_ctim.tv_nsec};
}

// One of the read modes. A measured name (the caller has just found it to be a regular file)
// is not asked again before the open; with OpenReadNoLink a link at the name fails the open
// (ELOOP) rather than being followed. On failure returns -1 and sets Why.
int OpenForReading(int Folder, const std::string& FileName, TFileMode Mode, TFileStamp& Stamp,
                   std::string& Why) {
    const bool Measured = Mode == TFileMode::OpenReadMeasured || Mode == TFileMode::OpenReadNoLink;
    const bool NoLink = Mode == TFileMode::OpenReadNoLink;
    // The archive may be a link: the user chose it, and opening it is the job.
    struct stat St {};
    if (!Measured && ::fstatat(Folder, FileName.c_str(), &St, 0) == 0 && !IsRegularFile(St)) {
        Why = NotRegular(St);
        return -1;
    }
    const int Handle =
        ::openat(Folder, FileName.c_str(),
                 O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (NoLink ? O_NOFOLLOW : 0));
    if (Handle < 0) {
        Why = SystemReason(LastSystemError());
        return -1;
    }
    if (::fstat(Handle, &St) != 0)
        return Refuse(Handle, Why, SystemReason(LastSystemError()));
    if (!IsRegularFile(St))
        return Refuse(Handle, Why, NotRegular(St));
    if (!Lock(Handle, Mode == TFileMode::OpenReadShared))
        return Refuse(Handle, Why, LockRefusal());
    if (!ClearNonBlocking(Handle))
        return Refuse(Handle, Why, SystemReason(LastSystemError()));
    Stamp = StampOf(St);
    return Handle;
}

// An entry file is never written through a link, a link planted in the folder would redirect
// the bytes to any file the user may write; nor into a file with other names (a hard link to
// a file outside), nor into anything but a regular file.
bool IsPrivateRegularFile(const struct stat& St) {
    return IsRegularFile(St) && St.st_nlink == 1;
}

// On failure returns -1 and sets Why.
int CreateForWriting(int Folder, const std::string& FileName, bool MustBeNew, std::string& Why) {
    // O_NOFOLLOW: a link in the entry's place, dangling or not, fails the open.
    constexpr int Access = O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    // Most entry files are new, and a file O_EXCL has just made is an empty regular file with
    // one name: nothing to check, and no FIFO to guard against, so it opens blocking.
    int Handle = ::openat(Folder, FileName.c_str(), Access | O_EXCL, 0666);
    if (Handle >= 0) {
        if (!LockExclusive(Handle))
            return Refuse(Handle, Why, LockRefusal());
        return Handle;
    }
    if (errno != EEXIST || MustBeNew) {
        Why = SystemReason(LastSystemError());
        return -1;
    }
    // Not O_TRUNC: a file someone else holds must not be emptied before we know it is ours.
    // Not opened at all when it is no regular file: a device may act on an open.
    struct stat St {};
    if (::fstatat(Folder, FileName.c_str(), &St, AT_SYMLINK_NOFOLLOW) != 0) {
        Why = SystemReason(LastSystemError());
        return -1;
    }
    if (!IsRegularFile(St)) {
        Why = NotRegular(St);
        return -1;
    }
    // O_NONBLOCK: a FIFO swapped in meanwhile does not hold us up before we see what it is.
    Handle = ::openat(Folder, FileName.c_str(), Access | O_NONBLOCK, 0666);
    if (Handle < 0) {
        Why = SystemReason(LastSystemError());
        return -1;
    }
    if (!LockExclusive(Handle))
        return Refuse(Handle, Why, LockRefusal());
    if (::fstat(Handle, &St) != 0)
        return Refuse(Handle, Why, SystemReason(LastSystemError()));
    if (!IsPrivateRegularFile(St))
        return Refuse(Handle, Why, IsRegularFile(St) ? HasOtherNames : NotRegular(St));
    // Emptying a file that is already empty is not free on every file system; skip it.
    if (!ClearNonBlocking(Handle) || (St.st_size != 0 && ::ftruncate(Handle, 0) != 0))
        return Refuse(Handle, Why, SystemReason(LastSystemError()));
    return Handle;
}

// The names of the extended attributes Handle's file carries, each ended by a NUL.
std::string AttributeNames(int Handle) {
    for (;;) {
        const ssize_t Size = ::flistxattr(Handle, nullptr, 0);
        if (Size <= 0)
            return {};
        std::string Names(static_cast<std::size_t>(Size), '\0');
        const ssize_t Got = ::flistxattr(Handle, Names.data(), Names.size());
        if (Got >= 0) {
            Names.resize(static_cast<std::size_t>(Got));
            return Names;
        }
        // ERANGE: the list grew since its size was asked; ask again.
        if (errno != ERANGE)
            return {};
    }
}

void CopyAttribute(int From, int To, const char* Name) {
    const ssize_t Size = ::fgetxattr(From, Name, nullptr, 0);
    if (Size < 0)
        return;
    std::string Value(static_cast<std::size_t>(Size), '\0');
    const ssize_t Got = ::fgetxattr(From, Name, Value.data(), Value.size());
    if (Got >= 0)
        (void)::fsetxattr(To, Name, Value.data(), static_cast<std::size_t>(Got), 0);
}

} // namespace

TFileStream::TFileStream(const TFolder& In, const std::string& Name, TFileMode Mode)
    : FFileName(In.FullName(Name)) {
    std::string Why;
    if (Mode == TFileMode::CreateExclusive || Mode == TFileMode::CreateNew) {
        FHandle = CreateForWriting(In.Handle(), Name, Mode == TFileMode::CreateNew, Why);
        if (FHandle < 0)
            throw EFCreateError(FFileName, Why);
    } else {
        FHandle = OpenForReading(In.Handle(), Name, Mode, FOpened, Why);
        if (FHandle < 0)
            throw EFOpenError(FFileName, Why);
    }
}

TFileStream::~TFileStream() {
    if (FHandle >= 0)
        ::close(FHandle);
}

void TFileStream::Close() {
    if (FHandle < 0)
        return;
    // Some file systems (NFS, a quota) report a write that failed only here. EINTR is no such
    // report: Linux has let the handle go by then, and the data was handed over.
    if (::close(std::exchange(FHandle, -1)) != 0 && errno != EINTR)
        throw EWriteError(SystemReason(LastSystemError()));
}

void TFileStream::FlushToDisk() {
    if (Retried([&] { return ::fsync(FHandle); }) != 0)
        throw EWriteError(SystemReason(LastSystemError()));
}

void TFileStream::StartFlushToDisk() {
    const std::int64_t End = Position();
    if (End <= FFlushStartedTo)
        return;
    // Only what is new: pages already on their way are not looked at again.
    ::sync_file_range(FHandle, FFlushStartedTo, End - FFlushStartedTo, SYNC_FILE_RANGE_WRITE);
    FFlushStartedTo = End;
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
    auto* Into = static_cast<char*>(Buffer);
    std::int64_t Done = 0;
    FReadError = 0;
    while (Done < Count) {
        const ssize_t Got = Retried(
            [&] { return ::read(FHandle, Into + Done, static_cast<size_t>(Count - Done)); });
        if (Got < 0)
            FReadError = LastSystemError();
        if (Got <= 0)
            break;
        Done += Got;
    }
    return Done;
}

std::int64_t TFileStream::ReadAt(void* Buffer, std::int64_t From, std::int64_t Count,
                                 int& Code) const {
    auto* Into = static_cast<char*>(Buffer);
    std::int64_t Done = 0;
    Code = 0;
    // No byte lies before the start: a negative offset reads as the end, as a seek there fails.
    while (From >= 0 && Done < Count) {
        const ssize_t Got = Retried([&] {
            return ::pread(FHandle, Into + Done, static_cast<size_t>(Count - Done),
                           static_cast<off_t>(From + Done));
        });
        if (Got < 0)
            Code = LastSystemError();
        if (Got <= 0)
            break;
        Done += Got;
    }
    return Done;
}

bool TFileStream::WriteSome(const char* From, std::int64_t Count, std::int64_t& Put, int& Code) {
    const ssize_t Wrote =
        Retried([&] { return ::write(FHandle, From, static_cast<size_t>(Count)); });
    Put = std::max<ssize_t>(Wrote, 0);
    Code = Wrote < 0 ? LastSystemError() : 0;
    return Wrote > 0;
}

void TFileStream::RollBackAppend(std::int64_t From) {
    // Only a tail we appended is cut; data that stood there before is never touched.
    if (From >= 0 && FileSize(FHandle) == Position() && ::ftruncate(FHandle, From) == 0)
        ::lseek(FHandle, From, SEEK_SET);
}

void TFileStream::CopyFrom(TFileStream& Source, std::int64_t From, std::int64_t Count) {
    std::int64_t Done = 0;
    // Below one whole piece a plain read and write costs less than asking the kernel. The
    // kernel copy can only be undone by cutting the file, so it is kept for appending. Only
    // offsets that fall alike within a block: the kernel then moves (or shares) whole
    // blocks, where from any other offset it goes through a pipe, slower than our buffer.
    if (FKernelCopy && Count >= MaxBufSize && From >= 0) {
        const std::int64_t To = Position();
        if ((From - To) % KernelAlign == 0 && To == FileSize(FHandle)) {
            const std::int64_t SourceSize = Source.Size();
            while (Done < Count) {
                CheckInterrupt();
                const std::int64_t Batch = std::min(Count - Done, KernelBatch);
                if (!CopyInKernel(Source, From + Done, Batch, SourceSize))
                    break; // the buffer copy takes over from the same place
                Done += Batch;
            }
        }
    }
    // What is left starts on a piece boundary, so the buffer's pieces are the same ones.
    CopyThroughBuffer(Source, From + Done, Count - Done);
}

// Copies Count bytes, whole pieces from From to this file's position, without them passing
// through our memory. Returns false, with this file as it was, whenever it cannot: the buffer
// copy then redoes those pieces and meets any error exactly where it would have (a short
// source before writing the piece, a full disk after).
bool TFileStream::CopyInKernel(TFileStream& Source, std::int64_t From, std::int64_t Count,
                               std::int64_t SourceSize) {
    if (From + Count > SourceSize)
        return false; // a piece would come up short
    const std::int64_t TargetAt = Position();
    for (std::int64_t Done = 0; Done < Count;) {
        loff_t At = From + Done;
        const ssize_t Moved = Retried([&] {
            return ::copy_file_range(Source.FHandle, &At, FHandle, nullptr,
                                     static_cast<size_t>(Count - Done), 0);
        });
        if (Moved <= 0) {
            if (Moved < 0 && Done == 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
                FKernelCopy = false; // these files cannot be copied between in the kernel
            RollBackAppend(TargetAt);
            return false;
        }
        Done += Moved;
    }
    return true;
}

std::int64_t TFileStream::Seek(std::int64_t Offset) {
    return static_cast<std::int64_t>(::lseek(FHandle, static_cast<off_t>(Offset), SEEK_SET));
}

std::int64_t TFileStream::Position() const {
    return static_cast<std::int64_t>(::lseek(FHandle, 0, SEEK_CUR));
}

std::int64_t TFileStream::Size() const {
    return FileSize(FHandle);
}

TFileStamp TFileStream::Stamp() const {
    struct stat St {};
    return ::fstat(FHandle, &St) == 0 ? StampOf(St) : TFileStamp{};
}

bool TFileStream::TakeAccess(const TFileAccess& Access) {
    // As sed -i does: the owner first (only root, or a group the user is in, may be given),
    // then the bits, which a change of owner may have cleared (set-user-ID).
    if (::fchown(FHandle, Access.Owner, Access.Group) != 0)
        (void)::fchown(FHandle, static_cast<uid_t>(-1), Access.Group);
    return ::fchmod(FHandle, static_cast<mode_t>(Access.Mode)) == 0;
}

void TFileStream::TakeExtendedAttributes(const TFolder& In, const std::string& Name,
                                         const TFileId& Id) {
    // Asked by name first, so that nothing but the regular file we measured is opened.
    const auto IsThatFile = [&Id](const struct stat& St) {
        return S_ISREG(St.st_mode) && static_cast<std::uint64_t>(St.st_dev) == Id.Volume &&
               static_cast<std::uint64_t>(St.st_ino) == Id.Index;
    };
    struct stat St {};
    if (::fstatat(In.Handle(), Name.c_str(), &St, AT_SYMLINK_NOFOLLOW) != 0 || !IsThatFile(St))
        return;
    const int From = ::openat(In.Handle(), Name.c_str(),
                              O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (From < 0)
        return;
    if (::fstat(From, &St) == 0 && IsThatFile(St)) {
        const std::string Names = AttributeNames(From);
        for (std::size_t At = 0, End; (End = Names.find('\0', At)) != std::string::npos;
             At = End + 1)
            CopyAttribute(From, FHandle, Names.c_str() + At);
    }
    ::close(From);
}

} // namespace rtl

#include "rtl/FileStream.h"

#include "rtl/Exception.h"
#include "rtl/SystemError.h"
#include "rtl/WideText.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <windows.h>

#include <aclapi.h>

namespace rtl {

namespace {

// ReadFile and WriteFile take a 32-bit count; larger requests go in slices of this.
constexpr std::int64_t MaxSlice = 1 << 30;

// Share mode 0 is "without sharing": while we hold the file every other open fails with a
// sharing violation, and ours fails the same way while someone else holds it. Readers that
// only look pass FILE_SHARE_READ: they admit one another, never a writer or an exclusive holder.
HANDLE OpenShared(const std::string& FileName, DWORD Access, DWORD Disposition, DWORD Flags,
                  DWORD Share = 0) {
    return ::CreateFileW(WideFileName(FileName).c_str(), Access, Share, nullptr, Disposition, Flags,
                         nullptr);
}

std::int64_t FileSize(HANDLE Handle) {
    LARGE_INTEGER Size{};
    return ::GetFileSizeEx(Handle, &Size) ? Size.QuadPart : -1;
}

bool MoveTo(HANDLE Handle, std::int64_t Offset) {
    LARGE_INTEGER To{};
    To.QuadPart = Offset;
    return ::SetFilePointerEx(Handle, To, nullptr, FILE_BEGIN) != 0;
}

// Only a file on a disk holds bytes that stay put: a pipe would block, a device (NUL, CON, a
// serial port) could feed bytes for ever. A folder does not open without backup semantics.
bool IsDiskFile(HANDLE Handle, BY_HANDLE_FILE_INFORMATION& Info) {
    return ::GetFileType(Handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(Handle, &Info) &&
           (Info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Closes a handle that will not be used and says why: the one refusal path.
HANDLE Refuse(HANDLE Handle, std::string& Why, std::string Reason) {
    ::CloseHandle(Handle);
    Why = std::move(Reason);
    return INVALID_HANDLE_VALUE;
}

// Why what IsDiskFile refused is no file for us.
std::string NotDiskFile(const BY_HANDLE_FILE_INFORMATION& Info) {
    return (Info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? IsAFolder : NotARegularFile;
}

// The size and the two times, as one look; Size -1 when the system cannot tell.
TFileStamp StampOf(HANDLE Handle) {
    FILE_BASIC_INFO Basic{};
    const std::int64_t Size = FileSize(Handle);
    if (Size < 0 || !::GetFileInformationByHandleEx(Handle, FileBasicInfo, &Basic, sizeof Basic))
        return {};
    return {Size, Basic.LastWriteTime.QuadPart, Basic.ChangeTime.QuadPart};
}

// One of the read modes; with OpenReadNoLink the link itself is opened, and refused, rather
// than what it names. On failure returns INVALID_HANDLE_VALUE and sets Why.
HANDLE OpenForReading(const std::string& FileName, TFileMode Mode, TFileStamp& Stamp,
                      std::string& Why) {
    const bool NoLink = Mode == TFileMode::OpenReadNoLink;
    // The archive may be a link: the user chose it, and opening it is the job.
    const HANDLE Handle =
        OpenShared(FileName, GENERIC_READ, OPEN_EXISTING,
                   FILE_ATTRIBUTE_NORMAL | (NoLink ? FILE_FLAG_OPEN_REPARSE_POINT : 0),
                   Mode == TFileMode::OpenReadShared ? FILE_SHARE_READ : 0);
    BY_HANDLE_FILE_INFORMATION Info{};
    if (Handle == INVALID_HANDLE_VALUE) {
        Why = LastFileNameReason(FileName);
        return Handle;
    }
    if (!IsDiskFile(Handle, Info))
        return Refuse(Handle, Why, NotDiskFile(Info));
    if (NoLink && (Info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return Refuse(Handle, Why, NotARegularFile);
    Stamp = StampOf(Handle);
    if (Stamp.Size < 0)
        return Refuse(Handle, Why, SystemReason(LastSystemError()));
    return Handle;
}

// On failure returns INVALID_HANDLE_VALUE and sets Why.
HANDLE CreateForWriting(const std::string& FileName, bool MustBeNew, std::string& Why) {
    // Opened first, emptied after: a file someone else holds fails the open and so is never
    // emptied. The link itself is opened, never what it points to: a link planted in the folder
    // would redirect the bytes to any file the user may write.
    const HANDLE Handle =
        OpenShared(FileName, GENERIC_READ | GENERIC_WRITE, MustBeNew ? CREATE_NEW : OPEN_ALWAYS,
                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (Handle == INVALID_HANDLE_VALUE) {
        Why = LastFileNameReason(FileName);
        return Handle;
    }
    // Nor into a file that has other names (a hard link to a file outside), nor a device.
    BY_HANDLE_FILE_INFORMATION Info{};
    if (!IsDiskFile(Handle, Info))
        return Refuse(Handle, Why, NotDiskFile(Info));
    if ((Info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return Refuse(Handle, Why, NotARegularFile);
    if (Info.nNumberOfLinks != 1)
        return Refuse(Handle, Why, HasOtherNames);
    // An empty file is left as it is, which costs nothing.
    if ((Info.nFileSizeHigh != 0 || Info.nFileSizeLow != 0) && !::SetEndOfFile(Handle))
        return Refuse(Handle, Why, SystemReason(LastSystemError()));
    return Handle;
}

} // namespace

// By full name: the folder's handle, held without delete sharing, keeps the name leading there.
TFileStream::TFileStream(const TFolder& In, const std::string& Name, TFileMode Mode)
    : FFileName(In.FullName(Name)) {
    std::string Why;
    if (Mode == TFileMode::CreateExclusive || Mode == TFileMode::CreateNew) {
        FHandle = CreateForWriting(FFileName, Mode == TFileMode::CreateNew, Why);
        if (FHandle == INVALID_HANDLE_VALUE)
            throw EFCreateError(FFileName, Why);
    } else {
        // Measured or not the same: nothing is asked by name before the open here.
        FHandle = OpenForReading(FFileName, Mode, FOpened, Why);
        if (FHandle == INVALID_HANDLE_VALUE)
            throw EFOpenError(FFileName, Why);
    }
}

TFileStream::~TFileStream() {
    if (FHandle != INVALID_HANDLE_VALUE)
        ::CloseHandle(FHandle);
}

void TFileStream::Close() {
    if (FHandle == INVALID_HANDLE_VALUE)
        return;
    if (!::CloseHandle(std::exchange(FHandle, INVALID_HANDLE_VALUE)))
        throw EWriteError(SystemReason(LastSystemError()));
}

void TFileStream::FlushToDisk() {
    if (!::FlushFileBuffers(FHandle))
        throw EWriteError(SystemReason(LastSystemError()));
}

void TFileStream::StartFlushToDisk() {
    // Windows has no call that starts writing a range back without waiting for it.
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
    auto* Into = static_cast<char*>(Buffer);
    std::int64_t Done = 0;
    FReadError = 0;
    while (Done < Count) {
        DWORD Got = 0;
        const auto Slice = static_cast<DWORD>(std::min(Count - Done, MaxSlice));
        if (!::ReadFile(FHandle, Into + Done, Slice, &Got, nullptr)) {
            FReadError = LastSystemError();
            break;
        }
        if (Got == 0)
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
        // The offset rides on the call, so no seek comes first; the position moves after it.
        OVERLAPPED At{};
        At.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(From + Done) & 0xFFFFFFFFU);
        At.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(From + Done) >> 32);
        DWORD Got = 0;
        const auto Slice = static_cast<DWORD>(std::min(Count - Done, MaxSlice));
        if (!::ReadFile(FHandle, Into + Done, Slice, &Got, &At)) {
            // Reading from the end or past it is no error, only nothing more to read.
            if (const int Why = LastSystemError(); Why != ERROR_HANDLE_EOF)
                Code = Why;
            break;
        }
        if (Got == 0)
            break;
        Done += Got;
    }
    return Done;
}

bool TFileStream::WriteSome(const char* From, std::int64_t Count, std::int64_t& Put, int& Code) {
    DWORD Took = 0;
    const auto Slice = static_cast<DWORD>(std::min(Count, MaxSlice));
    const bool Wrote = ::WriteFile(FHandle, From, Slice, &Took, nullptr) != 0;
    Put = Took;
    Code = Wrote ? 0 : LastSystemError();
    return Wrote && Took > 0;
}

void TFileStream::RollBackAppend(std::int64_t From) {
    // Only a tail we appended is cut; data that stood there before is never touched.
    const std::int64_t At = Position();
    if (From < 0 || FileSize(FHandle) != At || !MoveTo(FHandle, From))
        return;
    if (!::SetEndOfFile(FHandle))
        MoveTo(FHandle, At); // the tail stays, and so does the position after it
}

void TFileStream::CopyFrom(TFileStream& Source, std::int64_t From, std::int64_t Count) {
    // Through the buffer only: Windows has no call that copies between two open handles, and
    // block cloning (FSCTL_DUPLICATE_EXTENTS_TO_FILE) is for ReFS alone.
    CopyThroughBuffer(Source, From, Count);
}

std::int64_t TFileStream::Seek(std::int64_t Offset) {
    // A negative offset fails and leaves the position where it was, as on POSIX.
    return MoveTo(FHandle, Offset) ? Offset : -1;
}

std::int64_t TFileStream::Position() const {
    LARGE_INTEGER Zero{}, At{};
    return ::SetFilePointerEx(FHandle, Zero, &At, FILE_CURRENT) ? At.QuadPart : -1;
}

std::int64_t TFileStream::Size() const {
    return FileSize(FHandle);
}

TFileStamp TFileStream::Stamp() const {
    return StampOf(FHandle);
}

bool TFileStream::TakeAccess(const TFileAccess& Access) {
    // Windows has no mode bits here; the attributes are what a file's owner sets on it.
    FILE_BASIC_INFO Basic{};
    Basic.FileAttributes = Access.Mode == 0 ? FILE_ATTRIBUTE_NORMAL : Access.Mode;
    return ::SetFileInformationByHandle(FHandle, FileBasicInfo, &Basic, sizeof Basic) != 0;
}

void TFileStream::TakeExtendedAttributes(const TFolder& In, const std::string& Name,
                                         const TFileId&) {
    // The access list the owner gave the file, as ReplaceFileW keeps it: whether it inherits
    // from the folder too, and its own entries; the inherited ones come from the folder again.
    PACL Dacl = nullptr;
    PSECURITY_DESCRIPTOR Descriptor = nullptr;
    if (::GetNamedSecurityInfoW(WideFileName(In.FullName(Name)).c_str(), SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION, nullptr, nullptr, &Dacl, nullptr,
                                &Descriptor) != ERROR_SUCCESS)
        return;
    SECURITY_DESCRIPTOR_CONTROL Control = 0;
    DWORD Revision = 0;
    if (Dacl != nullptr && ::GetSecurityDescriptorControl(Descriptor, &Control, &Revision)) {
        const SECURITY_INFORMATION Inheritance = (Control & SE_DACL_PROTECTED) != 0
                                                     ? PROTECTED_DACL_SECURITY_INFORMATION
                                                     : UNPROTECTED_DACL_SECURITY_INFORMATION;
        std::wstring Target = WideFileName(FFileName);
        (void)::SetNamedSecurityInfoW(Target.data(), SE_FILE_OBJECT,
                                      DACL_SECURITY_INFORMATION | Inheritance, nullptr, nullptr,
                                      Dacl, nullptr);
    }
    ::LocalFree(Descriptor);
}

} // namespace rtl

#include "rtl/FileStream.h"

#include "rtl/Exception.h"
#include "rtl/WideText.h"

#include <algorithm>
#include <memory>

#include <windows.h>

namespace rtl {

namespace {

// ReadFile and WriteFile take a 32-bit count; larger requests go in slices of this.
constexpr std::int64_t MaxSlice = 1 << 30;

// Share mode 0 is "without sharing": while we hold the file every other open fails with a
// sharing violation, and ours fails the same way while someone else holds it.
HANDLE OpenShared(const std::string& FileName, DWORD Access, DWORD Disposition) {
    return ::CreateFileW(WideFileName(FileName).c_str(), Access, 0, nullptr, Disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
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

HANDLE OpenForReading(const std::string& FileName) {
    // A folder does not open without backup semantics, so it fails here as no file to read.
    return OpenShared(FileName, GENERIC_READ, OPEN_EXISTING);
}

HANDLE CreateForWriting(const std::string& FileName) {
    // Opened first, emptied after: a file someone else holds fails the open and so is never
    // emptied. An empty file is left as it is, which costs nothing.
    const HANDLE Handle = OpenShared(FileName, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (Handle == INVALID_HANDLE_VALUE)
        return Handle;
    if (FileSize(Handle) != 0 && !::SetEndOfFile(Handle)) {
        ::CloseHandle(Handle);
        return INVALID_HANDLE_VALUE;
    }
    return Handle;
}

} // namespace

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : FFileName(FileName) {
    if (Mode == TFileMode::fmCreateExclusive) {
        FHandle = CreateForWriting(FileName);
        if (FHandle == INVALID_HANDLE_VALUE)
            throw EFCreateError(FileName);
    } else {
        FHandle = OpenForReading(FileName);
        if (FHandle == INVALID_HANDLE_VALUE)
            throw EFOpenError(FileName);
    }
}

TFileStream::~TFileStream() {
    ::CloseHandle(FHandle);
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
    auto* Into = static_cast<char*>(Buffer);
    std::int64_t Done = 0;
    while (Done < Count) {
        DWORD Got = 0;
        const auto Slice = static_cast<DWORD>(std::min(Count - Done, MaxSlice));
        if (!::ReadFile(FHandle, Into + Done, Slice, &Got, nullptr) || Got == 0)
            break;
        Done += Got;
    }
    return Done;
}

void TFileStream::WriteBuffer(const void* Buffer, std::int64_t Count) {
    const auto* From = static_cast<const char*>(Buffer);
    std::int64_t Done = 0;
    while (Done < Count) {
        DWORD Put = 0;
        const auto Slice = static_cast<DWORD>(std::min(Count - Done, MaxSlice));
        if (!::WriteFile(FHandle, From + Done, Slice, &Put, nullptr) || Put == 0) {
            // A full disk may take part of a buffer before it refuses; give that part back so
            // the file ends where the last whole write ended.
            if (Done + Put > 0)
                RollBackAppend(Position() - Done - Put);
            throw EWriteError();
        }
        Done += Put;
    }
}

void TFileStream::RollBackAppend(std::int64_t From) {
    // Only a tail we appended is cut; data that stood there before is never touched.
    const std::int64_t At = Position();
    if (From < 0 || FileSize(FHandle) != At || !MoveTo(FHandle, From))
        return;
    if (!::SetEndOfFile(FHandle))
        MoveTo(FHandle, At); // the tail stays, and so does the position after it
}

void TFileStream::CopyFrom(TFileStream& Source, std::int64_t Count) {
    // Through the buffer only: Windows has no call that copies between two open handles.
    CopyThroughBuffer(Source, Count);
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

} // namespace rtl

#include "rtl/FileNames.h"

#include "rtl/SystemError.h"
#include "rtl/WideText.h"

#include <utility>

#include <windows.h>

namespace rtl {

namespace {

// What a replaced file hands on: the attributes its owner set. Read-only is handed on by
// RenameFile, as the file must stay writable until then.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class THandle {
public:
    explicit THandle(HANDLE Handle) : FHandle(Handle) {}
    ~THandle() {
        if (FHandle != INVALID_HANDLE_VALUE)
            ::CloseHandle(FHandle);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HANDLE Get() const { return FHandle; }
    bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }

private:
    HANDLE FHandle;
};

// Opened for what the file is, not its bytes: no data access, every sharing allowed, so that
// nobody else's open is disturbed; a folder opens only with backup semantics.
HANDLE OpenForFacts(const std::string& Name, bool FollowLink) {
    return ::CreateFileW(
        WideFileName(Name).c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (FollowLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
}

// A symbolic link or a junction: a reparse point that stands for another name.
bool IsNameSurrogate(HANDLE Handle) {
    FILE_ATTRIBUTE_TAG_INFO Tag{};
    return ::GetFileInformationByHandleEx(Handle, FileAttributeTagInfo, &Tag, sizeof Tag) &&
           IsReparseTagNameSurrogate(Tag.ReparseTag);
}

} // namespace

TFileFacts FileFacts(const TFolder& In, const std::string& FileName, bool FollowLink) {
    const std::string Name = In.FullName(FileName);
    TFileFacts Facts;
    WIN32_FILE_ATTRIBUTE_DATA Data{};
    if (!::GetFileAttributesExW(WideFileName(Name).c_str(), GetFileExInfoStandard, &Data)) {
        Facts.Why = LastFileNameReason(Name);
        return Facts;
    }
    // A device (NUL, CON, COM1) is never opened: it may act on an open.
    Facts.Kind = TFileKind::Other;
    Facts.Why =
        (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? IsAFolder : NotARegularFile;
    if ((Data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return Facts;
    const THandle Handle(OpenForFacts(Name, FollowLink));
    BY_HANDLE_FILE_INFORMATION Info{};
    if (!Handle.Valid()) {
        // A link followed to nothing is Other; anything else that will not open, Missing.
        if (!FollowLink || (Data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            Facts.Kind = TFileKind::Missing;
            Facts.Why = LastFileNameReason(Name);
        }
        return Facts;
    }
    if (!::GetFileInformationByHandle(Handle.Get(), &Info) ||
        ::GetFileType(Handle.Get()) != FILE_TYPE_DISK)
        return Facts;
    if (!FollowLink && (Info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        IsNameSurrogate(Handle.Get())) {
        Facts.Kind = TFileKind::Link;
        return Facts;
    }
    if ((Info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Facts;
    Facts.Kind = TFileKind::Regular;
    Facts.Why.clear();
    Facts.Size = static_cast<std::int64_t>(Info.nFileSizeHigh) << 32 | Info.nFileSizeLow;
    Facts.Id = {Info.dwVolumeSerialNumber,
                static_cast<std::uint64_t>(Info.nFileIndexHigh) << 32 | Info.nFileIndexLow};
    Facts.Access.Mode = Info.dwFileAttributes & KeptAttributes;
    return Facts;
}

bool CanRead(const TFolder& In, const std::string& Name, const TFileFacts&) {
    // Windows cannot tell without an open; shared with everyone, so that it disturbs nobody.
    const THandle Handle(::CreateFileW(WideFileName(In.FullName(Name)).c_str(), GENERIC_READ,
                                       ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
    return Handle.Valid();
}

std::string LinkedFile(const std::string& Name) {
    const THandle Handle(OpenForFacts(Name, true));
    if (!Handle.Valid())
        return {};
    std::wstring Final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Got = ::GetFinalPathNameByHandleW(Handle.Get(), Final.data(),
                                                      static_cast<DWORD>(Final.size()),
                                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (Got == 0)
            return {};
        if (Got < Final.size()) {
            Final.resize(Got);
            break;
        }
        Final.resize(Got); // too small: Got is the size needed, the terminator included
    }
    // "\\?\C:\..." and "\\?\UNC\server\..." back to the names people write.
    if (Final.rfind(L"\\\\?\\UNC\\", 0) == 0)
        Final = L"\\\\" + Final.substr(8);
    else if (Final.rfind(L"\\\\?\\", 0) == 0)
        Final = Final.substr(4);
    return WideToUtf8(Final);
}

std::string ExtractFilePath(const std::string& Name) {
    // "C:a.snf" lives in drive C's current folder: "C:" is its folder part.
    const std::string::size_type At = Name.find_last_of("\\/:");
    return At == std::string::npos ? std::string() : Name.substr(0, At + 1);
}

bool RenameFile(const TFolder& In, const std::string& OldName, const std::string& NewName,
                bool Replace) {
    // Write-through: the call returns once the new name is on the disk.
    DWORD Flags = MOVEFILE_WRITE_THROUGH;
    if (Replace)
        Flags |= MOVEFILE_REPLACE_EXISTING;
    const std::wstring From = WideFileName(In.FullName(OldName)),
                       To = WideFileName(In.FullName(NewName));
    // Windows replaces no read-only file by a move, where POSIX's rename does: the flag comes
    // off for the move and goes onto the file that takes its place.
    const DWORD Old = Replace ? ::GetFileAttributesW(To.c_str()) : INVALID_FILE_ATTRIBUTES;
    const bool ReadOnly = Old != INVALID_FILE_ATTRIBUTES && (Old & FILE_ATTRIBUTE_READONLY) != 0 &&
                          ::SetFileAttributesW(To.c_str(), Old & ~FILE_ATTRIBUTE_READONLY);
    if (!::MoveFileExW(From.c_str(), To.c_str(), Flags)) {
        if (ReadOnly)
            ::SetFileAttributesW(To.c_str(), Old);
        return false;
    }
    if (ReadOnly) {
        const DWORD Moved = ::GetFileAttributesW(To.c_str());
        if (Moved != INVALID_FILE_ATTRIBUTES)
            ::SetFileAttributesW(To.c_str(), Moved | FILE_ATTRIBUTE_READONLY);
    }
    return true;
}

} // namespace rtl

#include "rtl/Folder.h"

#include "rtl/Exception.h"
#include "rtl/SystemError.h"
#include "rtl/WideText.h"

#include <windows.h>

namespace rtl {

namespace {

bool EndsInSeparator(const std::string& Path) {
    return !Path.empty() && (Path.back() == '\\' || Path.back() == '/' || Path.back() == ':');
}

} // namespace

void TFolder::Open(const std::string&, bool FollowLink, const TFolder*) {
    // Windows makes files by full name; what holds them where they began is this handle: shared
    // for reading and writing, never for deleting, so the folder cannot be renamed, removed or
    // replaced while we hold it. Backup semantics open a folder at all.
    const HANDLE Handle = ::CreateFileW(
        WideFileName(FPath).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (FollowLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
    if (Handle == INVALID_HANDLE_VALUE)
        throw EFOpenError(FPath, LastFileNameReason(FPath));
    BY_HANDLE_FILE_INFORMATION Info{};
    const bool Folder = ::GetFileInformationByHandle(Handle, &Info) &&
                        (Info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A link or a junction in the folder's place is refused as POSIX refuses a link there.
    if (!Folder || (!FollowLink && (Info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)) {
        ::CloseHandle(Handle);
        throw EFOpenError(FPath, SystemReason(ERROR_DIRECTORY));
    }
    FHandle = Handle;
    FPrefix = EndsInSeparator(FPath) ? FPath : FPath + '\\';
}

TFolder::~TFolder() {
    if (FHandle != nullptr)
        ::CloseHandle(FHandle);
}

bool TFolder::Held() const {
    return FHandle != nullptr;
}

void TFolder::ForEachName(const std::function<void(const std::string& Name)>& Each) const {
    // Through the one conversion that lifts the path limit: at 258 characters and more the
    // classic calls would list nothing at all, and an empty listing would pass for an empty folder.
    const std::string Shown = FPath.empty() ? "." : FPath;
    WIN32_FIND_DATAW Found{};
    const HANDLE Search =
        ::FindFirstFileExW(WideFileName(FPrefix + "*").c_str(), FindExInfoBasic, &Found,
                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (Search == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            return; // nothing matched: a drive's root holds no "." to find
        throw EFOpenError(Shown, LastFileNameReason(Shown));
    }
    struct TCloser {
        HANDLE Search;
        ~TCloser() { ::FindClose(Search); }
    } Closer{Search};
    do {
        const std::wstring Name = Found.cFileName;
        if (Name != L"." && Name != L"..")
            Each(WideToUtf8(Name));
    } while (::FindNextFileW(Search, &Found));
    if (::GetLastError() != ERROR_NO_MORE_FILES)
        throw EFOpenError(Shown, SystemReason(LastSystemError()));
}

void TFolder::Sync() const {
    // Renames are written through (MOVEFILE_WRITE_THROUGH): nothing is left to sync here.
}

} // namespace rtl

#include "rtl/FolderNames.h"

#include "rtl/Exception.h"
#include "rtl/SystemError.h"
#include "rtl/WideText.h"

#include <memory>
#include <type_traits>

#include <windows.h>

namespace rtl {

namespace {

bool IsDotOrDotDot(const wchar_t* Name) {
    return (Name[0] == L'.' && Name[1] == L'\0') ||
           (Name[0] == L'.' && Name[1] == L'.' && Name[2] == L'\0');
}

// "dir" and "dir\" alike search "dir\*"; "C:" searches its drive's current folder.
std::string SearchPattern(const std::string& Folder) {
    if (!Folder.empty() && (Folder.back() == '\\' || Folder.back() == '/' || Folder.back() == ':'))
        return Folder + "*";
    return Folder + "\\*";
}

struct TFindCloser {
    void operator()(HANDLE Search) const { ::FindClose(Search); }
};

} // namespace

void ForEachFolderName(const std::string& Folder,
                       const std::function<void(const std::string& Name)>& Each) {
    // The wide, prefixed name: the narrow calls and std::filesystem find nothing past the
    // classic length.
    WIN32_FIND_DATAW Found{};
    const HANDLE First =
        ::FindFirstFileExW(WideFileName(SearchPattern(Folder)).c_str(), FindExInfoBasic, &Found,
                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (First == INVALID_HANDLE_VALUE) {
        const DWORD Code = ::GetLastError();
        const DWORD Attributes = ::GetFileAttributesW(WideFileName(Folder).c_str());
        const bool IsFolder =
            Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // A drive's root holds no "." or "..": when empty, nothing matches at all.
        if (IsFolder && Code == ERROR_FILE_NOT_FOUND)
            return;
        // A file searched as a folder reads as a bad name ("file\*"); said as POSIX says it.
        if (Attributes != INVALID_FILE_ATTRIBUTES && !IsFolder)
            throw EFOpenError(Folder, SystemReason(ERROR_DIRECTORY));
        ::SetLastError(Code);
        throw EFOpenError(Folder, LastFileNameReason(Folder));
    }
    const std::unique_ptr<std::remove_pointer_t<HANDLE>, TFindCloser> Search(First);
    do {
        if (!IsDotOrDotDot(Found.cFileName))
            Each(WideToUtf8(Found.cFileName));
    } while (::FindNextFileW(Search.get(), &Found));
    if (const DWORD Code = ::GetLastError(); Code != ERROR_NO_MORE_FILES)
        throw EFOpenError(Folder, SystemReason(static_cast<int>(Code)));
}

} // namespace rtl

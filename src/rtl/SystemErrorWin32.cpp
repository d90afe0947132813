#include "rtl/SystemError.h"

#include "rtl/WideText.h"

#include <windows.h>

namespace rtl {

namespace {

// The C library's words on Linux for the causes a user meets, so that a script reads one
// text whatever the system.
const char* CommonReason(DWORD Code) {
    switch (Code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return "No such file or directory";
    case ERROR_ACCESS_DENIED:
        return "Permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return HeldElsewhere;
    case ERROR_FILENAME_EXCED_RANGE:
        return "File name too long";
    // Characters no Windows name may hold (control characters, wildcards): ours, as POSIX
    // has no such cause.
    case ERROR_INVALID_NAME:
        return "not a valid file name";
    case ERROR_WRITE_PROTECT:
        return "Read-only file system";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "No space left on device";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return "File exists";
    case ERROR_DIRECTORY:
        return "Not a directory";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return "Cannot allocate memory";
    default:
        return nullptr;
    }
}

// The system's own text in English where it has one, else in the user's language: one line,
// without the closing period.
std::string FormattedReason(DWORD Code) {
    constexpr DWORD Flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD Languages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 0};
    for (const DWORD Language : Languages) {
        wchar_t* Text = nullptr;
        const DWORD Length = ::FormatMessageW(Flags, nullptr, Code, Language,
                                              reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
        if (Length == 0)
            continue;
        std::wstring Line(Text, Length);
        ::LocalFree(Text);
        for (wchar_t& C : Line)
            if (C == L'\r' || C == L'\n')
                C = L' ';
        while (!Line.empty() && (Line.back() == L' ' || Line.back() == L'.'))
            Line.pop_back();
        if (!Line.empty())
            return WideToUtf8(Line);
    }
    return "system error " + std::to_string(Code);
}

// Whether a part of FileName between separators is longer than the 255 UTF-16 units a file
// system takes for one name: such a file can be neither found nor made.
bool HasOverlongPart(const std::string& FileName) {
    std::size_t PartLength = 0;
    for (const wchar_t C : Utf8ToWide(FileName)) {
        PartLength = C == L'\\' || C == L'/' ? 0 : PartLength + 1;
        if (PartLength > 255)
            return true;
    }
    return false;
}

} // namespace

std::string SystemReason(int Code) {
    if (Code == 0)
        return {};
    const auto Win32Code = static_cast<DWORD>(Code);
    if (const char* Common = CommonReason(Win32Code))
        return Common;
    return FormattedReason(Win32Code);
}

int LastSystemError() {
    return static_cast<int>(::GetLastError());
}

std::string LastFileNameReason(const std::string& FileName) {
    const DWORD Code = ::GetLastError();
    if (Code == ERROR_ACCESS_DENIED) {
        const DWORD Attributes = ::GetFileAttributesW(WideFileName(FileName).c_str());
        if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return IsAFolder;
    }
    if (HasOverlongPart(FileName))
        return CommonReason(ERROR_FILENAME_EXCED_RANGE);
    return SystemReason(static_cast<int>(Code));
}

} // namespace rtl

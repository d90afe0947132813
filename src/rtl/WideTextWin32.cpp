#include "rtl/WideText.h"

#include <windows.h>

namespace rtl {

namespace {

// Folders stop 12 short of the classic limit: room for an 8.3 name inside them.
constexpr std::size_t ClassicLimit = MAX_PATH - 12;

bool StartsWith(const std::wstring& Text, const wchar_t* Prefix) {
    return Text.rfind(Prefix, 0) == 0;
}

// "C:\..." or "\\server\...": the name needs no current folder to be complete. A rooted name
// ("\dir") takes the current drive's letter, two characters more.
bool IsAbsolute(const std::wstring& Name) {
    const auto Separator = [](wchar_t C) { return C == L'\\' || C == L'/'; };
    return (Name.size() >= 3 && Name[1] == L':' && Separator(Name[2])) ||
           (Name.size() >= 2 && Separator(Name[0]) && Separator(Name[1]));
}

} // namespace

std::wstring Utf8ToWide(std::string_view Text) {
    if (Text.empty())
        return {};
    const int Size = static_cast<int>(Text.size());
    const int Length = ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, Wide.data(), Length);
    return Wide;
}

std::string WideToUtf8(const std::wstring& Text) {
    if (Text.empty())
        return {};
    const int Size = static_cast<int>(Text.size());
    const int Length =
        ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Utf8(static_cast<std::size_t>(Length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Utf8.data(), Length, nullptr, nullptr);
    return Utf8;
}

std::wstring WideFileName(const std::string& FileName) {
    std::wstring Wide = Utf8ToWide(FileName);
    if (StartsWith(Wide, L"\\\\?\\") || StartsWith(Wide, L"\\\\.\\"))
        return Wide;
    // The limit counts the name as the system completes it: a short relative name (or "C:name")
    // in a deep current folder is past it too.
    if (Wide.size() < ClassicLimit && IsAbsolute(Wide))
        return Wide;
    // The prefix turns off the system's own tidying of the name, so it is done here first:
    // made absolute, "/" turned into "\", "." and ".." resolved, trailing dots and blanks cut.
    const DWORD Needed = ::GetFullPathNameW(Wide.c_str(), 0, nullptr, nullptr);
    if (Needed == 0)
        return Wide;
    std::wstring Full(Needed, L'\0');
    const DWORD Got = ::GetFullPathNameW(Wide.c_str(), Needed, Full.data(), nullptr);
    if (Got == 0 || Got >= Needed)
        return Wide;
    Full.resize(Got);
    // Short enough whole, or a device (\\.\NUL): left as given, as the system reads it best.
    if (Full.size() < ClassicLimit || StartsWith(Full, L"\\\\.\\") || StartsWith(Full, L"\\\\?\\"))
        return Wide;
    if (StartsWith(Full, L"\\\\")) // \\server\share\... becomes \\?\UNC\server\share\...
        return L"\\\\?\\UNC\\" + Full.substr(2);
    return L"\\\\?\\" + Full;
}

} // namespace rtl

// Windows only: the program's UTF-8 text and file names as the wide strings the system's
// calls take, and back. Wide calls reach every name, whatever the system's code page.
#pragma once

#include <string>

namespace rtl {

// Malformed UTF-8 comes out as U+FFFD, a name that then simply is not found.
std::wstring Utf8ToWide(const std::string& Text);
std::string WideToUtf8(const std::wstring& Text);

// A file name for the wide file calls. Names too long for the classic path limit are made
// absolute and given the "\\?\" prefix, which lifts the limit.
std::wstring WideFileName(const std::string& FileName);

} // namespace rtl

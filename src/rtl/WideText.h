// Windows only: the program's UTF-8 text and file names as the wide strings the system's
// calls take, and back. Wide calls reach every name, whatever the system's code page.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// Malformed UTF-8 comes out as U+FFFD, a name that then simply is not found.
std::wstring Utf8ToWide(std::string_view Text);
std::string WideToUtf8(const std::wstring& Text);

// A file name for the wide file calls: every name given to the system goes through here. A name
// too long for the classic path limit once made absolute (a short relative one in a deep
// current folder too) is made absolute, tidied as the system would, and given the "\\?\"
// prefix, which lifts the limit; a name that fits is left as it was given.
std::wstring WideFileName(const std::string& FileName);

} // namespace rtl

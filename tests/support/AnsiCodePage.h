// Windows only: whether a name survives the system's ANSI code page. A test of wide names
// proves something only where it does not: the narrow calls would have lost the name.
#pragma once

#include <string>

namespace snftest {

// Whether the UTF-8 Text converts to the ANSI code page and back unchanged.
bool FitsAnsiCodePage(const std::string& Text);

} // namespace snftest

// Names and echoed words as a terminal is shown them: a name holding control characters or
// bytes that are not UTF-8 is quoted and escaped as a POSIX shell would read it back, so that
// one message is always one line and nothing in a name reaches the terminal as a command.
// Every program that writes to a terminal uses it; not for the window's error box, which shows
// names as they are.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// A printable name (any valid UTF-8 without C0, DEL or C1 controls) comes back as it is, unless
// Always; otherwise in single quotes, each control character or stray byte as $'\n' or $'\033'
// and each quote as '\'' : 'nosuch'$'\n''line two'. The empty name is always quoted: ''.
std::string QuoteName(std::string_view Name, bool Always = false);

} // namespace rtl

// File names and messages as the command line shows them: a name holding control characters
// or bytes that are not UTF-8 is quoted and escaped as a POSIX shell would read it back, so
// that one failure is always one line and nothing in a name reaches the terminal as a command.
// Not for the window program: its error box shows names as they are.
#pragma once

#include "rtl/Exception.h"

#include <string>
#include <string_view>

namespace cli {

// A printable name (any valid UTF-8 without C0, DEL or C1 controls) comes back as it is, unless
// Always; otherwise in single quotes, each control character or stray byte as $'\n' or $'\033'
// and each quote as '\'' : 'nosuch'$'\n''line two'. The empty name is always quoted: ''.
std::string QuoteName(std::string_view Name, bool Always = false);

// E's message as the command line shows it: where it happened, if known ("entry 3: "), the
// message with the file name in it, if any, quoted by QuoteName, and the reason, if any: after
// a colon for a named file ("Cannot open file a.snf: Permission denied"), in parentheses
// otherwise ("Stream read error (negative length)"). The window shows the message alone.
std::string ShownMessage(const rtl::Exception& E);

} // namespace cli

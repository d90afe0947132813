// Messages as the command line shows them, their names quoted by rtl::QuoteName (which the
// command line's own code calls as cli::QuoteName). Not for the window program: its error box
// shows the message alone.
#pragma once

#include "rtl/Exception.h"
#include "rtl/QuoteName.h"

#include <string>

namespace cli {

using rtl::QuoteName;

// E's message as the command line shows it: where it happened, if known ("entry 3: "), the
// message with the file name in it, if any, quoted by QuoteName, and the reason, if any: after
// a colon for a named file ("Cannot open file a.snf: Permission denied"), in parentheses
// otherwise ("Stream read error (negative length)"). The window shows the message alone.
// With TNames::AsTheyAre the file name comes as it is, for output that has escapes of its own
// (JSON).
enum class TNames { Quoted, AsTheyAre };
std::string ShownMessage(const rtl::Exception& E, TNames Names = TNames::Quoted);

} // namespace cli

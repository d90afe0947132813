// The window program's command line, read before any toolkit starts: the archives to open, or
// what to answer at once (help, version, a wrong argument). The same words on both systems;
// printing the answer is the program's own.
#pragma once

#include <string>
#include <vector>

namespace window {

// What the arguments ask for: the first of help, version, an unknown option or an empty name
// decides; without one, the archives are opened.
enum class TWindowAction { Open, Help, Version, UnknownOption, EmptyName };

struct TWindowArguments {
    TWindowAction Action = TWindowAction::Open;
    std::vector<std::string> Archives; // in order; all of them only for Open
    std::string Unknown;               // the option not known, as given
};

// Reads Arguments (program name first): options until "--", "-" and anything not starting
// with "-" an archive. On Windows "/?" asks for help too.
TWindowArguments ReadWindowArguments(const std::vector<std::string>& Arguments);

} // namespace window

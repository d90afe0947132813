// The window program's command line, read before any toolkit starts: the archives to open, or
// what to answer at once (help, version, a wrong argument) and the status to end with. The same
// words and statuses on both systems; writing the answer out is each system's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace window {

// What scripts test, the same numbers as the command-line programs'.
inline constexpr int ExitOk = 0;     // the window closed, or help or the version shown
inline constexpr int ExitFailed = 1; // no display, or no window could be made
inline constexpr int ExitUsage = 2;  // an unknown option or an empty name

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

// What the program says instead of opening its window: the text, for stderr or stdout, and
// the status it ends with.
struct TWindowAnswer {
    std::string Text;
    bool Error = false;
    int Status = ExitOk;
};
// The answer to Read, or none when it opens the window.
std::optional<TWindowAnswer> AnswerTo(const TWindowArguments& Read);

} // namespace window

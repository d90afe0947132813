// The window program's command line, read before any toolkit starts: the archives to open, or
// the answer (help, version, a wrong argument) and status, the same on both systems.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace window {

// What scripts test, the same numbers as the command-line programs'.
inline constexpr int ExitOk = 0;     // the window closed, or help or the version shown
inline constexpr int ExitFailed = 1; // no display, or no window could be made
inline constexpr int ExitUsage = 2;  // an unknown option or an empty name

// The first of help, version, an unknown option or an empty name decides; else Open.
enum class TWindowAction { Open, Help, Version, UnknownOption, EmptyName };

struct TWindowArguments {
    TWindowAction Action = TWindowAction::Open;
    std::vector<std::string> Archives; // in order; all of them only for Open
    std::string Unknown;               // the option not known, as given
};

// Reads Arguments (program name first): options until "--", "-" and anything not starting
// with "-" an archive. On Windows "/?" asks for help too.
TWindowArguments ReadWindowArguments(const std::vector<std::string>& Arguments);

// What the program says instead of opening its window (on stderr when Error) and its status.
struct TWindowAnswer {
    std::string Text;
    bool Error = false;
    int Status = ExitOk;
};
// The answer to Read, or none when it opens the window.
std::optional<TWindowAnswer> AnswerTo(const TWindowArguments& Read);

} // namespace window

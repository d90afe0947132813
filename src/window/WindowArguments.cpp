/*
 * Turns the command line into an action and, for every action but Open, into the text and exit
 * status to give instead of a window. ReadWindowArguments scans from left to right and returns at
 * the first argument that settles the action, so later ones are not looked at. AnswerTo then maps
 * that result to its answer. Neither prints or exits; both only return values.
 */
#include "window/WindowArguments.h"

#include "rtl/QuoteName.h"

namespace window {

namespace {

constexpr const char* Help = R"(Usage: snf-unpack [ARCHIVE]...
Opens the window that splits an SNF archive into numbered .wav files in a folder named after
the archive with "__" appended. Each ARCHIVE given is unpacked in turn as the window opens, as
if it had been chosen in the window's file dialog; archives dropped on the window likewise.

  -h, --help     show this help and exit
      --version  show the version and exit
  --             what follows is an archive, even if it starts with '-'

Exit status: 0 when the window is closed, 1 without a display, 2 wrong usage.
)";

bool AsksForHelp(const std::string& Arg) {
#ifdef _WIN32
    // As the command prompt's own programs take it.
    if (Arg == "/?")
        return true;
#endif
    return Arg == "-h" || Arg == "--help";
}

} // namespace

TWindowArguments ReadWindowArguments(const std::vector<std::string>& Arguments) {
    TWindowArguments Read;
    bool Options = true;
    // Starts at 1 to pass over the program name; an empty Arguments gives Open with no archives.
    for (std::size_t I = 1; I < Arguments.size(); ++I) {
        const std::string& Arg = Arguments[I];
        // Tested even after "--", and before front() below, which needs a character.
        if (Arg.empty()) {
            Read.Action = TWindowAction::EmptyName;
            return Read;
        } else if (Options && AsksForHelp(Arg)) {
            Read.Action = TWindowAction::Help;
            // With Options off, even "-h" or a second "--" is an archive.
            return Read;
        } else if (!Options || Arg == "-" || Arg.front() != '-') {
            Read.Archives.push_back(Arg);
        } else if (Arg == "--") {
            Options = false;
        } else if (Arg == "--version") {
            // For "a.snf --version b.snf" Archives holds just a.snf here.
            Read.Action = TWindowAction::Version;
            return Read;
        } else {
            Read.Action = TWindowAction::UnknownOption;
            Read.Unknown = Arg;
            return Read;
        }
    }
    return Read;
}

std::optional<TWindowAnswer> AnswerTo(const TWindowArguments& Read) {
    switch (Read.Action) {
    case TWindowAction::Open:
        break;
    case TWindowAction::Help:
        return TWindowAnswer{Help};
    case TWindowAction::Version:
        // SNF_VERSION must be a string literal, as it is joined to its neighbours at compile time.
        return TWindowAnswer{"snf-unpack " SNF_VERSION "\n"};
    case TWindowAction::UnknownOption:
        // What the program echoes reaches a terminal quoted, as the command line's names do.
        return TWindowAnswer{"snf-unpack: unknown option " + rtl::QuoteName(Read.Unknown, true) +
                                 " (see --help)\n",
                             true, ExitUsage};
    case TWindowAction::EmptyName:
        return TWindowAnswer{"snf-unpack: an archive's name is empty (see --help)\n", true,
                             ExitUsage};
    }
    return std::nullopt;
}

} // namespace window

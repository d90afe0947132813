#include "window/WindowArguments.h"

namespace window {

namespace {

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
    for (std::size_t I = 1; I < Arguments.size(); ++I) {
        const std::string& Arg = Arguments[I];
        if (Arg.empty()) {
            Read.Action = TWindowAction::EmptyName;
            return Read;
        } else if (Options && AsksForHelp(Arg)) {
            Read.Action = TWindowAction::Help;
            return Read;
        } else if (!Options || Arg == "-" || Arg.front() != '-') {
            Read.Archives.push_back(Arg);
        } else if (Arg == "--") {
            Options = false;
        } else if (Arg == "--version") {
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

} // namespace window

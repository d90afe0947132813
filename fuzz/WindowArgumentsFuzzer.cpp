// Fuzzes the window program's command line: the input cut at NUL bytes is the argument list.
// The first argument that decides (an empty name, help, the version, an unknown option, each
// only before "--") must be the one acted on, with nothing lost before it; without one, every
// other argument but the first "--" must come back as an archive, in order, whatever it holds.
#include "FuzzCheck.h"

#include "window/WindowArguments.h"

using window::TWindowAction;

namespace {

using fuzz::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::vector<std::string> Arguments = fuzz::SplitAtNul(Data, Size);
    Arguments.insert(Arguments.begin(), "snf-unpack");
    const window::TWindowArguments Read = window::ReadWindowArguments(Arguments);

    std::vector<std::string> Archives;
    bool Options = true;
    for (std::size_t I = 1; I < Arguments.size(); ++I) {
        const std::string& Arg = Arguments[I];
        const bool Option = Options && Arg.size() > 1 && Arg[0] == '-';
        if (Arg.empty()) {
            Check(Read.Action == TWindowAction::EmptyName, "an empty name was not refused");
            break;
        }
        if (Option && Arg == "--") {
            Options = false;
            continue;
        }
        if (Option) {
            const TWindowAction Wanted = Arg == "-h" || Arg == "--help" ? TWindowAction::Help
                                         : Arg == "--version"           ? TWindowAction::Version
                                                              : TWindowAction::UnknownOption;
            Check(Read.Action == Wanted, "the option " + Arg + " was not the one acted on");
            Check(Wanted != TWindowAction::UnknownOption || Read.Unknown == Arg,
                  "refused " + Read.Unknown + " for " + Arg);
            break;
        }
        Archives.push_back(Arg);
    }
    if (Read.Action == TWindowAction::Open)
        Check(Read.Archives == Archives, "other archives than the names given");
    else
        Check(Read.Archives.size() <= Archives.size() &&
                  std::equal(Read.Archives.begin(), Read.Archives.end(), Archives.begin()),
              "other archives before the one that decided");
    Check(Read.Action == TWindowAction::UnknownOption || Read.Unknown.empty(),
          "an unknown option named where none was");
    return 0;
}

#include "snfjoin/JoinArguments.h"

#include "cli/GetoptArgv.h"
#include "cli/RefusedOption.h"
#include "cli/Wildcards.h"

#include <getopt.h>

namespace cli {

namespace {

// Long options without a short one: values past any character.
enum : int { OptVersion = 256 };

const option LongOptions[] = {
    {"force", no_argument, nullptr, 'f'},          {"quiet", no_argument, nullptr, 'q'},
    {"verbose", no_argument, nullptr, 'v'},        {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, OptVersion}, {nullptr, 0, nullptr, 0},
};

// '-': names come back in place (code 1), so no POSIXLY_CORRECT in the environment stops
// options that follow them; ':' as snfsplit has it, for the same words on every system.
constexpr const char* ShortOptions = "-:fqvh";

} // namespace

std::string ParseJoinArguments(const std::vector<std::string>& Arguments, TJoinArguments& Parsed) {
    TGetoptArgv Argv(Arguments);
    const int Argc = Argv.Argc();

    std::vector<std::string> Names;
    opterr = 0; // our own one-line messages, not getopt's
    optind = 0; // a fresh scan, whatever ran before
    for (;;) {
        const int Code = getopt_long(Argc, Argv.Argv(), ShortOptions, LongOptions, nullptr);
        if (Code == -1)
            break;
        switch (Code) {
        case 1:
            Names.emplace_back(optarg);
            break;
        case 'f':
            Parsed.Force = true;
            break;
        case 'q':
            Parsed.Quiet = true;
            break;
        case 'v':
            Parsed.Verbose = true;
            break;
        case 'h':
            Parsed.Help = true;
            break;
        case OptVersion:
            Parsed.Version = true;
            break;
        default: // '?' or ':'
            return RefusedOption(Code, optopt, Argv[optind - 1], LongOptions);
        }
    }
    for (int I = optind; I < Argc; ++I) // after "--"
        Names.emplace_back(Argv[I]);

    if (Parsed.Help || Parsed.Version)
        return {};
    if (Names.empty())
        return "no archive given";
    Parsed.Archive = Names.front();
    // Windows passes "*.wav" on as it is; the archive is a name to make, never a pattern.
    Parsed.Inputs = ExpandWildcards(std::vector<std::string>(Names.begin() + 1, Names.end()));
    if (Parsed.Inputs.empty())
        return "no file or folder given";
    return {};
}

} // namespace cli

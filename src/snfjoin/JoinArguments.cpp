#include "snfjoin/JoinArguments.h"

#include "cli/OptionScan.h"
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
    std::vector<std::string> Names;
    if (std::string Why = ScanOptions(Arguments, ShortOptions, LongOptions,
                                      {{'f', Parsed.Force},
                                       {'q', Parsed.Quiet},
                                       {'v', Parsed.Verbose},
                                       {'h', Parsed.Help},
                                       {OptVersion, Parsed.Version}},
                                      [&Names](const char* Name) { Names.emplace_back(Name); });
        !Why.empty())
        return Why;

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

#include "snfsplit/SplitArguments.h"

#include "cli/OptionScan.h"
#include "cli/QuoteName.h"
#include "cli/Wildcards.h"
#include "rtl/SysUtils.h"
#include "snfsplit/EntryList.h"

#include <getopt.h>

namespace cli {

namespace {

// Long options without a short one: values past any character.
enum : int { OptVersion = 256, OptJson, OptSalvage };

const option LongOptions[] = {
    {"quiet", no_argument, nullptr, 'q'},          {"verbose", no_argument, nullptr, 'v'},
    {"list", no_argument, nullptr, 'l'},           {"to-stdout", no_argument, nullptr, 'O'},
    {"test", no_argument, nullptr, 't'},           {"json", no_argument, nullptr, OptJson},
    {"keep-old-files", no_argument, nullptr, 'k'}, {"directory", required_argument, nullptr, 'C'},
    {"entries", required_argument, nullptr, 'e'},  {"jobs", required_argument, nullptr, 'j'},
    {"help", no_argument, nullptr, 'h'},           {"version", no_argument, nullptr, OptVersion},
    {"salvage", no_argument, nullptr, OptSalvage}, {nullptr, 0, nullptr, 0},
};

// '-': archives come back in place (code 1), so no POSIXLY_CORRECT in the environment stops
// options that follow them; ':': a missing value is told apart from an unknown option.
constexpr const char* ShortOptions = "-:qvltOkC:e:j:h";

// More workers than this only wait on one another: one folder takes one new name at a time.
constexpr unsigned MaxJobs = 64;

// N from 1 to MaxJobs, in decimal and nothing else.
bool ParseJobs(const char* Value, unsigned& Jobs) {
    unsigned N = 0;
    for (const char* At = Value; *At != '\0'; ++At) {
        if (*At < '0' || *At > '9' || (N = N * 10 + static_cast<unsigned>(*At - '0')) > MaxJobs)
            return false;
    }
    if (*Value == '\0' || N == 0)
        return false;
    Jobs = N;
    return true;
}

// The clips are found by their headers, not by the offsets: no entry numbers to choose, no
// head to check, and clips go to files, found one after another by one worker.
std::string SalvageClash(const TSplitArguments& Parsed) {
    if (Parsed.Salvage &&
        (Parsed.Test || Parsed.ToStdout || !Parsed.Entries.empty() || Parsed.Jobs != 0))
        return "--salvage goes with none of --test, --to-stdout, --entries, --jobs";
    return {};
}

} // namespace

std::string ParseSplitArguments(const std::vector<std::string>& Arguments,
                                TSplitArguments& Parsed) {
    bool DirectoryGiven = false;
    const auto TakeValue = [&](int Code, const char* Value) -> std::string {
        if (Code == 'C') {
            Parsed.Directory = Value;
            DirectoryGiven = true;
        } else if (Code == 'e' && !ParseEntryList(Value, Parsed.Entries)) {
            return "invalid entry list " + QuoteName(Value, true) +
                   " (numbers from 1 and ranges, as in 1,4-6)";
        } else if (Code == 'j' && !ParseJobs(Value, Parsed.Jobs)) {
            return "invalid job count " + QuoteName(Value, true) + " (a number from 1 to " +
                   std::to_string(MaxJobs) + ")";
        }
        return {};
    };
    if (std::string Why = ScanOptions(
            Arguments, ShortOptions, LongOptions,
            {{'q', Parsed.Quiet},
             {'v', Parsed.Verbose},
             {'l', Parsed.List},
             {'t', Parsed.Test},
             {'O', Parsed.ToStdout},
             {'k', Parsed.KeepOldFiles},
             {'h', Parsed.Help},
             {OptVersion, Parsed.Version},
             {OptJson, Parsed.Json},
             {OptSalvage, Parsed.Salvage}},
            [&Parsed](const char* Name) { Parsed.Archives.emplace_back(Name); }, TakeValue);
        !Why.empty())
        return Why;

    if (Parsed.Help || Parsed.Version)
        return {};
    // Each asks for another run over the archive: which one is meant is not for a guess.
    if (Parsed.Test && (Parsed.List || Parsed.ToStdout || !Parsed.Entries.empty()))
        return "--test goes with none of --list, --to-stdout, --entries";
    if (Parsed.Json && !Parsed.List && !Parsed.Test)
        return "--json goes with --list or --test";
    if (std::string Why = SalvageClash(Parsed); !Why.empty())
        return Why;
    Parsed.Archives = ExpandWildcards(Parsed.Archives);
    if (Parsed.Archives.empty())
        return "no archive given";
    // Something else under the name is told apart: the fix is another name, not a new folder.
    if (DirectoryGiven && !rtl::DirectoryExists(Parsed.Directory))
        return QuoteName(Parsed.Directory) +
               (rtl::NameTaken(Parsed.Directory) ? ": not a folder" : ": no such folder");
    return {};
}

} // namespace cli

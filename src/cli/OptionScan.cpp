/*
 * Turns arguments into callbacks and flags in a single getopt_long pass, acting on each item as it
 * is met. Names and switches ahead of a refused option have therefore already taken effect when
 * the reason is returned.
 */
#include "cli/OptionScan.h"

#include "cli/GetoptArgv.h"
#include "cli/RefusedOption.h"

namespace cli {

std::string ScanOptions(const std::vector<std::string>& Arguments, const char* ShortOptions,
                        const option* LongOptions, const std::vector<TSwitch>& Switches,
                        const std::function<void(const char* Name)>& OnName,
                        const std::function<std::string(int Code, const char* Value)>& OnValue) {
    TGetoptArgv Argv(Arguments);
    const int Argc = Argv.Argc();
    opterr = 0; // our own one-line messages, not getopt's
    optind = 0; // a fresh scan, whatever ran before
    for (;;) {
        const int Code = getopt_long(Argc, Argv.Argv(), ShortOptions, LongOptions, nullptr);
        if (Code == -1)
            break;
        // 1 marks a name, since ShortOptions starts with "-"; no option may use 1 as its own
        // value.
        if (Code == 1) {
            OnName(optarg);
            continue;
        }
        if (Code == '?' || Code == ':')
            return RefusedOption(Code, optopt, Argv[optind - 1], LongOptions);
        bool Switched = false;
        // No break on a match: entries sharing a Code are all set, so one option can turn on
        // several flags.
        for (const TSwitch& Switch : Switches)
            if (Switch.Code == Code) {
                Switch.Set = true;
                Switched = true;
            }
        if (Switched)
            continue;
        if (std::string Why = OnValue ? OnValue(Code, optarg) : std::string(); !Why.empty())
            return Why;
    }
    for (int I = optind; I < Argc; ++I) // after "--"
        OnName(Argv[I]);
    return {};
}

} // namespace cli

// One getopt_long scan over a program's arguments, the same for every program: names in place
// and after "--", on/off options set from a table, refusals worded by RefusedOption.
#pragma once

#include <getopt.h>

#include <functional>
#include <string>
#include <vector>

namespace cli {

// An option that takes no value and only turns something on.
struct TSwitch {
    int Code; // as getopt_long returns it: the short letter, or the long option's value
    bool& Set;
};

// Scans Arguments with ShortOptions (starting "-:", so that names come back in place and a
// missing value is told apart) and LongOptions (ending in a null name). Each name goes to
// OnName in the order given; an option in Switches sets its flag; any other one goes to
// OnValue with its value (optarg), which returns why it refuses it or "". Returns why the scan
// stopped, or "" once every argument is taken.
std::string
ScanOptions(const std::vector<std::string>& Arguments, const char* ShortOptions,
            const option* LongOptions, const std::vector<TSwitch>& Switches,
            const std::function<void(const char* Name)>& OnName,
            const std::function<std::string(int Code, const char* Value)>& OnValue = nullptr);

} // namespace cli

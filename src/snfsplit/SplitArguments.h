// The command line of snfsplit, read in the GNU style: options and archives in any order,
// short options combined (-qv), values as "-e 3", "-e3", "--entries=3" or "--entries 3", and
// "--" before archives whose names start with a dash. On Windows "/?" asks for help and
// wildcards in archive names are expanded (cli/Wildcards.h).
#pragma once

#include "snf/UnpackOptions.h"

#include <string>
#include <vector>

namespace cli {

struct TSplitArguments {
    bool Quiet = false;
    bool Verbose = false;
    bool List = false;
    bool Test = false; // -t: check each archive, write nothing
    bool Json = false; // --json: --list and --test as a line of JSON per archive
    bool ToStdout = false;
    bool KeepOldFiles = false;
    bool Help = false;
    bool Version = false;
    // --salvage: the clips found by their own headers, not by the offsets
    bool Salvage = false;
    std::string Directory; // -C, "" when not given
    unsigned Jobs = 0;     // -j: workers writing entry files; 0 when not given
    std::vector<snf::TEntryRange> Entries;
    std::vector<std::string> Archives;
};

// Reads Arguments (program name first) into Parsed. Returns "" when they make sense, otherwise
// why not, in one line for "snfsplit: WHY".
std::string ParseSplitArguments(const std::vector<std::string>& Arguments, TSplitArguments& Parsed);

} // namespace cli

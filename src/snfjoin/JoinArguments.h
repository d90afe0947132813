// The command line of snfjoin, read as snfsplit's is (snfsplit/SplitArguments.h): options and
// names in any order, short options combined (-qv), "--" before names that start with a dash.
// The first name is the archive to make, the rest its files or one folder. On Windows "/?"
// asks for help and wildcards in the files' names are expanded (cli/Wildcards.h).
#pragma once

#include <string>
#include <vector>

namespace cli {

struct TJoinArguments {
    bool Force = false;
    bool Quiet = false;
    bool Verbose = false;
    bool Help = false;
    bool Version = false;
    std::string Archive;
    std::vector<std::string> Inputs; // files in order, or one folder
};

// Reads Arguments (program name first) into Parsed. Returns "" when they make sense, otherwise
// why not, in one line for "snfjoin: WHY".
std::string ParseJoinArguments(const std::vector<std::string>& Arguments, TJoinArguments& Parsed);

} // namespace cli

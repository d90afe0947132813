// Fuzzes both programs' option parsers: the input cut at NUL bytes is the argument list. Each
// must read it the same way twice running (getopt_long keeps state between scans), word any
// refusal as one printable line, and hand the program something to work on when it accepts.
#include "FuzzCheck.h"

#include "snfjoin/JoinArguments.h"
#include "snfsplit/SplitArguments.h"

#include <algorithm>

using cli::ParseSplitArguments;
using cli::TSplitArguments;

namespace {

using fuzz::Check;

// An empty argument and a lone "-" count as plain names; "--" and "-5" count as options, wherever
// they stand.
bool LooksLikeAnOption(const std::string& Argument) {
    return Argument.size() > 1 && Argument[0] == '-';
}

// Takes an accepted list's empty reason too, since empty text passes as printable, so callers need
// not test for a refusal first.
void CheckWhy(const std::string& Why) {
    Check(fuzz::PrintableUtf8(Why), "a refusal that is no printable line: " + Why);
}

void FuzzSplit(const std::vector<std::string>& Arguments, bool NoOptions) {
    TSplitArguments First, Second;
    const std::string Why = ParseSplitArguments(Arguments, First);
    // Fills a fresh result, so that whatever differs comes from state kept between the scans and
    // not from leftovers in First.
    Check(ParseSplitArguments(Arguments, Second) == Why, "snfsplit: a second scan differs");
    CheckWhy(Why);
    if (!Why.empty())
        return;
    Check(First.Archives == Second.Archives, "snfsplit: a second scan found other archives");
    Check(First.Help || First.Version || !First.Archives.empty(), "snfsplit: accepted no archive");
    // Reached only on acceptance: unlike FuzzJoin, a refusal of plain names has already returned
    // above.
    if (NoOptions)
        Check(First.Archives == std::vector<std::string>(Arguments.begin() + 1, Arguments.end()),
              "snfsplit: plain names did not come back as the archives, in order");
}

void FuzzJoin(const std::vector<std::string>& Arguments, bool NoOptions) {
    cli::TJoinArguments First, Second;
    const std::string Why = cli::ParseJoinArguments(Arguments, First);
    Check(cli::ParseJoinArguments(Arguments, Second) == Why, "snfjoin: a second scan differs");
    CheckWhy(Why);
    // Three is the program name, the archive and one input: {"prog", "a", "b"} must give archive
    // "a" and inputs {"b"}. This stands before the return on refusal, which would otherwise let a
    // refused plain list pass.
    if (NoOptions && Arguments.size() >= 3) {
        Check(Why.empty(), "snfjoin: plain names refused: " + Why);
        Check(First.Archive == Arguments[1], "snfjoin: the first name is not the archive");
        Check(First.Inputs == std::vector<std::string>(Arguments.begin() + 2, Arguments.end()),
              "snfjoin: the other names are not the inputs, in order");
    }
    if (!Why.empty())
        return;
    Check(First.Archive == Second.Archive && First.Inputs == Second.Inputs,
          "snfjoin: a second scan found other names");
    Check(First.Help || First.Version || !First.Inputs.empty(), "snfjoin: accepted no input");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::vector<std::string> Arguments = fuzz::SplitAtNul(Data, Size);
    // The parsers' names start at index 1. SplitAtNul gives at least one piece, so empty input
    // becomes {"prog", ""}, one empty name.
    Arguments.insert(Arguments.begin(), "prog");
    const bool NoOptions = std::none_of(Arguments.begin() + 1, Arguments.end(), LooksLikeAnOption);
    FuzzSplit(Arguments, NoOptions);
    FuzzJoin(Arguments, NoOptions);
    return 0;
}

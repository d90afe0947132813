// Why getopt_long refused an argument, in one line for "PROG: WHY": it says only '?' or ':'
// and leaves the words to us (opterr = 0), so that every program words them alike and quotes
// what the user wrote.
#pragma once

#include <getopt.h>

#include <string>

namespace cli {

// Code is what getopt_long returned ('?' or ':'), Optopt what it left in optopt, Last the
// argument it was reading (argv[optind - 1]), Options its table (ending in a null name):
// "unknown option '--bogus'", "unknown option '-x'", "option '-e' needs a value",
// "option '--quiet' takes no value",
// "option '--ver' is ambiguous; possibilities: '--verbose' '--version'".
std::string RefusedOption(int Code, int Optopt, const char* Last, const option* Options);

} // namespace cli

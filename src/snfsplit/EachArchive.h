// snfsplit's way through the archives given, the same for every mode: listings set apart by a
// blank line, writing runs with stops caught and the rest left out once one is asked for.
#pragma once

#include "cli/ProgramShell.h"

#include <functional>
#include <string>
#include <vector>

namespace cli {

// What is done with one archive; false where it failed (and was reported).
using TArchiveJob = std::function<bool(const std::string& Archive)>;

// Runs List on each of Archives, a blank line between two tables as ls shows folders (none
// between JSON lines). Returns ExitFailed when any failed, ExitOk otherwise.
int ListEach(const std::vector<std::string>& Archives, bool Json, const TArchiveJob& List);

// Catches stop requests, then runs Write on each of Archives, up to a stop request or stdout
// lost (-O: the rest would only fail the same way, once more each). A stop that lands between
// two archives is said ("PROG: interrupted") and ends the process as the signal would have.
// Returns ExitFailed when any failed, ExitOk otherwise.
int WriteEach(const TProgramShell& Shell, const std::vector<std::string>& Archives,
              const TArchiveJob& Write);

} // namespace cli

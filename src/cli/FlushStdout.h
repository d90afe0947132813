// The end of a command's output, as GNU tools end it: output that did not all reach stdout (a
// full disk, a closed pipe) is a failure to report, not a silent loss.
#pragma once

#include <string>

namespace cli {

// Flushes std::cout and stdout. Returns "" when everything written reached the file, otherwise
// "write error: REASON" (e.g. "No space left on device"), or "write error" where the failure
// happened earlier and its reason is gone.
std::string FlushStdout();

} // namespace cli

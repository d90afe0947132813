#include "cli/FlushStdout.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace cli {

std::string FlushStdout() {
    // Once, not per stream: a second flush would find the buffer gone and report no reason.
    errno = 0;
    const bool Flushed = std::fflush(stdout) == 0;
    const int Reason = errno;
    const bool EarlierFailure = std::ferror(stdout) != 0 || !std::cout;
    if (Flushed && !EarlierFailure)
        return {};
    if (Flushed || Reason == 0)
        return "write error";
    return std::string("write error: ") + std::strerror(Reason);
}

} // namespace cli

/*
 * On POSIX, copies argv unchanged, leaves the output alone and asks isatty about terminals.
 */
#include "rtl/Console.h"

#include <unistd.h>

namespace rtl {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void UseUtf8Output() {}

bool IsTerminal(std::FILE* Stream) {
    return ::isatty(::fileno(Stream)) == 1;
}

} // namespace rtl

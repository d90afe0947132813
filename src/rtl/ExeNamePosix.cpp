/*
 * Reads the executable's path from the /proc/self/exe link.
 */
#include "rtl/ExeName.h"

#include <climits>
#include <unistd.h>

namespace rtl {

std::string ExeName() {
    char Buffer[PATH_MAX];
    auto Length = ::readlink("/proc/self/exe", Buffer, sizeof Buffer);
    // readlink writes no terminating zero, so Length bounds the string.
    return Length > 0 ? std::string(Buffer, static_cast<std::size_t>(Length)) : std::string();
}

} // namespace rtl

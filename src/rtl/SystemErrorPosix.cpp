#include "rtl/SystemError.h"

#include <cerrno>
#include <system_error>

namespace rtl {

std::string SystemReason(int Code) {
    // The C library's own words (strerror's), thread-safe, in the C locale: nothing here
    // calls setlocale for messages.
    return Code == 0 ? std::string() : std::generic_category().message(Code);
}

int LastSystemError() {
    return errno;
}

} // namespace rtl

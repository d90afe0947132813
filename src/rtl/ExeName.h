// Where the running program lives, as the system tells it.
#pragma once

#include <string>

namespace rtl {

// The full path of the running executable; empty when the system does not tell.
std::string ExeName();

} // namespace rtl

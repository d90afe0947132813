/*
 * Hands the names back as given, since a POSIX shell expands patterns itself.
 */
#include "cli/Wildcards.h"

namespace cli {

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& Names) {
    return Names;
}

} // namespace cli

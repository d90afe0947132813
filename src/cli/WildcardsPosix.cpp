#include "cli/Wildcards.h"

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& Names) {
    return Names;
}

// Wildcards in archive names, as Windows programs expand them: there the shell passes "*.snf"
// on as it is. On POSIX the shell has expanded them already and names come back unchanged.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Each name whose last part holds "*" or "?" becomes the files it matches in its folder (not
// folders), sorted; a name that matches nothing stays as it is, so that its failure names it.
std::vector<std::string> ExpandWildcards(const std::vector<std::string>& Names);

} // namespace cli

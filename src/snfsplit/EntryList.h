// The entry lists of `snfsplit -e`: numbers and ranges counted from 1, as in "3" or "1,4-6".
#pragma once

#include "snf/UnpackOptions.h"

#include <string_view>
#include <vector>

namespace cli {

// Appends the ranges of Text to Ranges, in the order given, and says whether Text is a list:
// items split by commas, each a number from 1 or a range "A-B" with A <= B, no blanks. Whether
// an archive holds the numbers is for the unpacker to say. On false Ranges is left as it was.
bool ParseEntryList(std::string_view Text, std::vector<snf::TEntryRange>& Ranges);

} // namespace cli

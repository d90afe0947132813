/*
 * Reads a list by cutting the text at its commas, each item at its first dash, and handing the
 * digits on either side to ParseNumber.
 */
#include "snfsplit/EntryList.h"

#include <cstdint>
#include <limits>

namespace cli {

namespace {

// A whole number from 1 up, at most what 32 bits hold; false for anything else.
bool ParseNumber(std::string_view Text, std::uint32_t& Value) {
    // Ten digits are enough for 4294967295, and even 9999999999 fits in 64 bits, so the sum cannot
    // wrap before it is checked. Leading zeros count towards the ten.
    if (Text.empty() || Text.size() > 10)
        return false;
    std::uint64_t Result = 0;
    for (const char C : Text) {
        if (C < '0' || C > '9')
            return false;
        Result = Result * 10 + static_cast<std::uint64_t>(C - '0');
    }
    if (Result == 0 || Result > std::numeric_limits<std::uint32_t>::max())
        return false;
    Value = static_cast<std::uint32_t>(Result);
    return true;
}

} // namespace

bool ParseEntryList(std::string_view Text, std::vector<snf::TEntryRange>& Ranges) {
    // Gathered apart from Ranges, so that a bad item after good ones, as in "1,4-", adds nothing.
    std::vector<snf::TEntryRange> Parsed;
    for (;;) {
        const std::size_t Comma = Text.find(',');
        const std::string_view Item = Text.substr(0, Comma);
        const std::size_t Dash = Item.find('-');
        snf::TEntryRange Range;
        if (!ParseNumber(Item.substr(0, Dash), Range.First))
            return false;
        Range.Last = Range.First;
        if (Dash != std::string_view::npos &&
            (!ParseNumber(Item.substr(Dash + 1), Range.Last) || Range.Last < Range.First))
            return false;
        Parsed.push_back(Range);
        if (Comma == std::string_view::npos)
            break;
        // After a trailing comma the text is empty, and the next round's empty item is refused.
        Text.remove_prefix(Comma + 1);
    }
    Ranges.insert(Ranges.end(), Parsed.begin(), Parsed.end());
    return true;
}

} // namespace cli
